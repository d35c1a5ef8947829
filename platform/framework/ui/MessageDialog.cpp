#include "platform/framework/ui/MessageDialog.h"

#include <QApplication>
#include <QMessageBox>
#include <utility>

#include "platform/framework/SystemLog.h"

namespace framework::ui {

namespace {

using Presenter = std::function<void(const MessageDialogContent&)>;

QMessageBox::Icon iconOf(int32_t icon) {
  switch (icon) {
    case 0: return QMessageBox::Information;
    case 1: return QMessageBox::Warning;
    case 2: return QMessageBox::Critical;
    default: return QMessageBox::NoIcon;
  }
}

void showDialog(const MessageDialogContent& content) {
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
    SystemLog::log("framework.MessageDialog no interface to show: " + content.message + " " + content.explanation);
    return;
  }
  QMessageBox box(const_cast<QWidget*>(content.window));
  if (!content.title.empty()) box.setWindowTitle(QString::fromStdString(content.title));
  box.setIcon(iconOf(content.icon));
  box.setTextFormat(Qt::PlainText);
  box.setText(QString::fromStdString(content.message));
  box.setInformativeText(QString::fromStdString(content.explanation));
  box.setStandardButtons(QMessageBox::Ok);
  box.setDefaultButton(QMessageBox::Ok);
  box.setWindowModality(content.window ? Qt::WindowModal : Qt::ApplicationModal);
  box.exec();
}

Presenter& presenter() {
  static Presenter current;
  return current;
}

}  // namespace

namespace {

void present(const MessageDialogContent& content) {
  if (presenter()) {
    presenter()(content);
    return;
  }
  showDialog(content);
}

}  // namespace

void MessageDialog(const std::string& message, const std::string& explanation, int32_t icon) {
  present(MessageDialogContent{message, explanation, icon, nullptr, std::string()});
}

void MessageDialogWithin(QWidget* window, const std::string& title, const std::string& message,
                         const std::string& explanation, int32_t icon) {
  present(MessageDialogContent{message, explanation, icon, window, title});
}

MessageDialogRecorder::MessageDialogRecorder() : previous_(std::move(presenter())) {
  presenter() = [this](const MessageDialogContent& content) { dialogs_.push_back(content); };
}

MessageDialogRecorder::~MessageDialogRecorder() { presenter() = std::move(previous_); }

}  // namespace framework::ui
