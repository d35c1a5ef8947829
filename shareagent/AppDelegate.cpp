/*
 * Runs one command and ends the process with its result: -list prints a title per service, -share
 * hands the file to one service and returns to the event loop until a delegate callback arrives.
 * finish does not return, so the code after each check can rely on the argument count and the
 * file.
 */
#include "shareagent/AppDelegate.h"

#include <cstdio>
#include <cstdlib>

namespace shareagent {

namespace {

const int kFailure = 255;

const char* const kNotEnoughArguments = "Not enough arguments, use either -list or -share and the file path";

}  // namespace

void AppDelegate::applicationDidFinishLaunching(const QStringList& arguments) {
  if (arguments.size() < 3) finish(QLatin1String(kNotEnoughArguments), kFailure);
  const QString mode = arguments.at(1);
  const bool listing = mode == QLatin1String("-list");
  // -share needs four entries: program, mode, identifier and URL; -list needs three. The text is
  // an optional fifth.
  if (!listing && arguments.size() == 3) finish(QLatin1String(kNotEnoughArguments), kFailure);

  ShareItems items;
  const QString urlText = arguments.at(listing ? 2 : 3);
  if (auto reason = unreachableReason(urlText, &items.filePath)) finish(*reason, kFailure);
  if (arguments.size() == 5) items.text = withoutEnclosingQuotes(arguments.at(4));

  if (listing) {
    for (const auto& service : SharingService::sharingServicesForItems(items))
      std::printf("%s\n", service->title().toUtf8().constData());
    finish(0);
  }
  if (mode == QLatin1String("-share")) {
    const QString identifier = arguments.at(2);
    service_ = SharingService::sharingServiceNamed(identifier);
    if (!service_) finish(QStringLiteral("invalid argument %1").arg(identifier), kFailure);
    // Set before the call, because performWithItems reports some failures before it returns.
    service_->setDelegate(this);
    service_->performWithItems(items);
    return;
  }
  finish(QStringLiteral("invalid argument %1").arg(mode), kFailure);
}

void AppDelegate::sharingServiceDidShareItems(SharingService& service) {
  finish(QStringLiteral("Shared to %1").arg(service.title()), 0);
}

void AppDelegate::sharingServiceDidFailToShareItems(SharingService&, const QString& errorDescription) {
  finish(errorDescription, kFailure);
}

void AppDelegate::finish(const QString& line, int status) {
  std::printf("%s\n", line.toUtf8().constData());
  finish(status);
}

// std::exit flushes standard output first, so lines printed into a pipe are not lost.
void AppDelegate::finish(int status) { std::exit(status); }

}  // namespace shareagent
