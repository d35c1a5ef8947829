#pragma once
// The desktop's sharing services. The desktop has no share sheet, so the
// table holds one service: mail through the freedesktop `xdg-email` tool.
#include <QObject>
#include <QProcess>
#include <QString>

#include <memory>
#include <vector>

#include "shareagent/ShareItems.h"

namespace shareagent {

class SharingService;

// Told once how a share ended.
class SharingServiceDelegate {
 public:
  virtual ~SharingServiceDelegate() = default;
  virtual void sharingServiceDidShareItems(SharingService& service) = 0;
  virtual void sharingServiceDidFailToShareItems(SharingService& service, const QString& errorDescription) = 0;
};

class SharingService : public QObject {
 public:
  // The service of the identifier (compared exactly), or nullptr when the
  // table has none.
  static std::unique_ptr<SharingService> sharingServiceNamed(const QString& identifier);
  // The services that can share the items now, in the table's order.
  static std::vector<std::unique_ptr<SharingService>> sharingServicesForItems(const ShareItems& items);

  QString identifier() const { return identifier_; }
  QString title() const { return title_; }
  void setDelegate(SharingServiceDelegate* delegate) { delegate_ = delegate; }

  // Whether the service can take the items on this system.
  bool canPerformWithItems(const ShareItems& items) const;
  // Starts the share; the delegate hears how it ended, from the run loop.
  void performWithItems(const ShareItems& items);

 private:
  SharingService(QString identifier, QString title);
  void finished(int exitCode, QProcess::ExitStatus status);
  void failedToStart();
  void fail(int exitCode);

  QString identifier_;
  QString title_;
  SharingServiceDelegate* delegate_ = nullptr;
  QProcess* process_ = nullptr;
};

}  // namespace shareagent
