/*
 * Builds, fills and raises a single About dialog. orderFrontAboutPanel creates the dialog when
 * none is alive and refills it in either case, so name, version and credits are read afresh at
 * each request. makePanel lays out empty widgets, and fill finds them again by object name, which
 * ties the two functions together. The text source and the pointer to the dialog live in
 * function-local statics shared by these functions.
 */
#include "platform/native/NSAboutPanel.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QStyle>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "platform/framework/Resources.h"
#include "platform/native/AddressOpener.h"
#include "platform/native/NSApplication.h"

namespace native {

namespace {

constexpr int kIconSide = 64;
constexpr int kPanelWidth = 300;

// Allocated once and not deleted, so it stays usable during static destruction. The function in it
// is empty until one is installed; contents() then falls back to Qt's values.
AboutPanelSource& source() {
  static auto* installed = new AboutPanelSource;
  return *installed;
}

// The dialog deletes itself after closing (WA_DeleteOnClose); the QPointer then turns null and the
// next request builds a new one.
QPointer<QDialog>& openPanel() {
  static QPointer<QDialog> panel;
  return panel;
}

AboutPanelContents contents() {
  if (source()) return source()();
  return AboutPanelContents{QGuiApplication::applicationDisplayName().toStdString(),
                            QCoreApplication::applicationVersion().toStdString()};
}

QIcon applicationIcon() {
  QIcon icon = QApplication::windowIcon();
  if (icon.isNull()) icon = QApplication::style()->standardIcon(QStyle::SP_DesktopIcon);
  return icon;
}

// The credits of the resources folder; "" when there are none.
QString credits() {
  QFile file(QString::fromStdString(framework::resourcesPath() + "/Credits.html"));
  if (!file.open(QIODevice::ReadOnly)) return QString();
  return QString::fromUtf8(file.readAll());
}

QLabel* centredLabel(QWidget* parent, const QString& objectName) {
  auto* label = new QLabel(parent);
  label->setObjectName(objectName);
  label->setAlignment(Qt::AlignHCenter);
  // Plain text keeps characters such as "<" in a name or version from being read as markup.
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  return label;
}

QDialog* makePanel() {
  auto* panel = new QDialog(nullptr, Qt::Dialog | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
  panel->setObjectName(QStringLiteral("NSAboutPanel"));
  panel->setAttribute(Qt::WA_DeleteOnClose);
  panel->setFixedWidth(kPanelWidth);
  auto* layout = new QVBoxLayout(panel);
  layout->setContentsMargins(20, 20, 20, 20);
  layout->setSpacing(8);

  auto* icon = new QLabel(panel);
  icon->setObjectName(QStringLiteral("icon"));
  icon->setAlignment(Qt::AlignHCenter);
  icon->setPixmap(applicationIcon().pixmap(kIconSide, kIconSide));
  layout->addWidget(icon);

  QLabel* name = centredLabel(panel, QStringLiteral("name"));
  QFont bold = name->font();
  bold.setBold(true);
  // Relative to the label's own size: 10 points become 13.
  bold.setPointSizeF(bold.pointSizeF() * 1.3);
  name->setFont(bold);
  layout->addWidget(name);
  layout->addWidget(centredLabel(panel, QStringLiteral("version")));

  auto* creditsView = new QTextBrowser(panel);
  creditsView->setObjectName(QStringLiteral("credits"));
  // The browser then does not navigate to a clicked link itself, but still emits anchorClicked,
  // which hands the address to openAddress.
  creditsView->setOpenLinks(false);
  creditsView->setFixedHeight(150);
  QObject::connect(creditsView, &QTextBrowser::anchorClicked, creditsView,
                   [](const QUrl& url) { openAddress(url.toString().toStdString()); });
  layout->addWidget(creditsView);
  return panel;
}

void fill(QDialog* panel) {
  const AboutPanelContents texts = contents();
  const QString name = QString::fromStdString(texts.name);
  panel->setWindowTitle(name);
  // findChild gives null for a name makePanel did not set, and the result is used at once, so the
  // names must change in both places together.
  panel->findChild<QLabel*>(QStringLiteral("name"))->setText(name);
  QString version = QString::fromStdString(kAboutPanelVersion());
  // With the version "2.1", "Version <version>" becomes "Version 2.1".
  version.replace(QStringLiteral("<version>"), QString::fromStdString(texts.version));
  panel->findChild<QLabel*>(QStringLiteral("version"))->setText(version);
  auto* creditsView = panel->findChild<QTextBrowser*>(QStringLiteral("credits"));
  const QString text = credits();
  creditsView->setHtml(text);
  creditsView->setVisible(!text.isEmpty());
  // Comes last, because showing or hiding the credits changes the height the dialog needs.
  panel->adjustSize();
}

}  // namespace

void setAboutPanelSource(AboutPanelSource installed) { source() = std::move(installed); }

QWidget* aboutPanel() { return openPanel(); }

void orderFrontAboutPanel() {
  // Widgets need a QApplication; with no application object, or one of a non-widget kind, the
  // request ends here.
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
  QPointer<QDialog>& panel = openPanel();
  if (!panel) panel = makePanel();
  fill(panel);
  panel->show();
  panel->raise();
  panel->activateWindow();
}

}  // namespace native
