#include "platform/framework/ui/MsgBox.h"

#include <QApplication>
#include <QMessageBox>
#include <utility>

#include "platform/framework/SystemLog.h"

namespace framework::ui {

namespace {

using Presenter = std::function<void(const std::string&)>;

void showBox(const std::string& text) {
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
    SystemLog::log("framework.MsgBox no interface to show: " + text);
    return;
  }
  QMessageBox box;
  box.setIcon(QMessageBox::NoIcon);
  box.setTextFormat(Qt::PlainText);
  box.setText(QString::fromStdString(text));
  box.setStandardButtons(QMessageBox::Ok);
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();
}

Presenter& presenter() {
  static Presenter current;
  return current;
}

}  // namespace

void MsgBox(const std::string& text) {
  if (presenter()) {
    presenter()(text);
    return;
  }
  showBox(text);
}

MsgBoxRecorder::MsgBoxRecorder() : previous_(std::move(presenter())) {
  presenter() = [this](const std::string& text) { texts_.push_back(text); };
}

MsgBoxRecorder::~MsgBoxRecorder() { presenter() = std::move(previous_); }

}  // namespace framework::ui
