#pragma once
// The helper's whole work: reads the command line, lists the sharing
// services for a file or shares it through one, and reports on standard
// output and by the exit status (0, or 255 for every failure). Nothing is
// written to standard error or read from standard input.
#include <QString>
#include <QStringList>

#include <memory>

#include "shareagent/SharingService.h"

namespace shareagent {

class AppDelegate : public SharingServiceDelegate {
 public:
  // Runs once the event loop has started. Every path but a started share
  // ends the process here; a started share ends it from the service's
  // callback.
  void applicationDidFinishLaunching(const QStringList& arguments);

  void sharingServiceDidShareItems(SharingService& service) override;
  void sharingServiceDidFailToShareItems(SharingService& service, const QString& errorDescription) override;

 private:
  [[noreturn]] static void finish(const QString& line, int status);
  [[noreturn]] static void finish(int status);

  std::unique_ptr<SharingService> service_;  // kept until its callback arrives
};

}  // namespace shareagent
