/*
 * Shares a file through the one service it knows, mail, by running xdg-email as a child process.
 * performWithItems starts the tool and returns; the process signals later lead to finished or
 * failedToStart, which tell the delegate the outcome. The service is the parent of the process, so
 * it must stay alive until then.
 */
#include "shareagent/SharingService.h"

#include <QStandardPaths>
#include <QStringList>

namespace shareagent {

namespace {

const char* const kMailIdentifier = "com.apple.share.Mail.compose";
const char* const kMailTool = "xdg-email";
// The status reported for a mail tool that could not be run at all, as a
// shell reports a command it cannot run.
const int kNotStartedStatus = 127;

}  // namespace

SharingService::SharingService(QString identifier, QString title)
    : identifier_(std::move(identifier)), title_(std::move(title)) {}

std::unique_ptr<SharingService> SharingService::sharingServiceNamed(const QString& identifier) {
  if (identifier != QLatin1String(kMailIdentifier)) return nullptr;
  return std::unique_ptr<SharingService>(new SharingService(QLatin1String(kMailIdentifier), QStringLiteral("Mail")));
}

std::vector<std::unique_ptr<SharingService>> SharingService::sharingServicesForItems(const ShareItems& items) {
  std::vector<std::unique_ptr<SharingService>> services;
  auto mail = sharingServiceNamed(QLatin1String(kMailIdentifier));
  if (mail->canPerformWithItems(items)) services.push_back(std::move(mail));
  return services;
}

bool SharingService::canPerformWithItems(const ShareItems& items) const {
  // Without the tool installed this is false, and the list of services is then empty.
  return !items.filePath.isEmpty() && !QStandardPaths::findExecutable(QLatin1String(kMailTool)).isEmpty();
}

void SharingService::performWithItems(const ShareItems& items) {
  // Looked up again, because a service can be run without asking canPerformWithItems, as
  // AppDelegate does. A missing tool is reported to the delegate before this returns.
  const QString program = QStandardPaths::findExecutable(QLatin1String(kMailTool));
  if (program.isEmpty() || items.filePath.isEmpty()) {
    fail(kNotStartedStatus);
    return;
  }
  QStringList arguments{QStringLiteral("--attach"), items.filePath};
  // Presence decides, not length: an empty text is still passed as an empty body.
  if (items.text) arguments << QStringLiteral("--body") << *items.text;

  delete process_;
  process_ = new QProcess(this);
  // The tool's own output never reaches the helper's output.
  process_->setStandardInputFile(QProcess::nullDevice());
  process_->setStandardOutputFile(QProcess::nullDevice());
  process_->setStandardErrorFile(QProcess::nullDevice());
  connect(process_, &QProcess::finished, this, &SharingService::finished);
  // Only a failed start is handled here: QProcess emits no finished signal for it, while a crash
  // emits both signals and would be reported twice.
  connect(process_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
    if (error == QProcess::FailedToStart) failedToStart();
  });
  process_->start(program, arguments);
}

// Exit 0 is the only success. Exit 3 is reported as 3, an end by signal 9 as 128 + 9 = 137.
void SharingService::finished(int exitCode, QProcess::ExitStatus status) {
  if (status == QProcess::NormalExit && exitCode == 0) {
    if (delegate_) delegate_->sharingServiceDidShareItems(*this);
    return;
  }
  // A tool ended by a signal reports as a shell does: 128 and the signal.
  fail(status == QProcess::NormalExit ? exitCode : 128 + exitCode);
}

void SharingService::failedToStart() { fail(kNotStartedStatus); }

void SharingService::fail(int exitCode) {
  if (!delegate_) return;
  delegate_->sharingServiceDidFailToShareItems(
      *this, QStringLiteral("The mail client could not be started (xdg-email exit %1).").arg(exitCode));
}

}  // namespace shareagent
