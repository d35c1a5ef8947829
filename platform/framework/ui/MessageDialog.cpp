/*
 * Shows a modal message box or hands its content to a substitute. The public functions all go
 * through present, which prefers the installed presenter to showDialog. That presenter is one slot
 * shared by the whole process: a MessageDialogRecorder takes it over and puts back what it found,
 * so nested recorders must go in reverse order of creation.
 */
#include "platform/framework/ui/MessageDialog.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <utility>

#include "platform/framework/SystemLog.h"

namespace framework::ui {

namespace {

using Presenter = std::function<int32_t(const MessageDialogContent&)>;

QMessageBox::Icon iconOf(int32_t icon) {
  switch (icon) {
    case 0: return QMessageBox::Information;
    case 1: return QMessageBox::Warning;
    case 2: return QMessageBox::Critical;
    default: return QMessageBox::NoIcon;
  }
}

int32_t showDialog(const MessageDialogContent& content) {
  // The cast also fails for an application object without widget support, since QMessageBox needs
  // a QApplication.
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
    SystemLog::log("framework.MessageDialog no interface to show: " + content.message + " " + content.explanation);
    return content.cancelCaption.empty() ? MessageDialogActionButton : MessageDialogCancelButton;
  }
  QMessageBox box(const_cast<QWidget*>(content.window));
  if (!content.title.empty()) box.setWindowTitle(QString::fromStdString(content.title));
  box.setIcon(iconOf(content.icon));
  // Qt would otherwise guess the format, and a message containing tags could be rendered as rich
  // text.
  box.setTextFormat(Qt::PlainText);
  box.setText(QString::fromStdString(content.message));
  box.setInformativeText(QString::fromStdString(content.explanation));
  QPushButton* action = nullptr;
  QPushButton* alternate = nullptr;
  // In this branch action stays null, which after exec means the action answer however the box was
  // closed.
  if (content.actionCaption.empty() && content.cancelCaption.empty() && content.alternateCaption.empty()) {
    box.setStandardButtons(QMessageBox::Ok);
    box.setDefaultButton(QMessageBox::Ok);
  } else {
    const std::string caption = content.actionCaption.empty() ? std::string("OK") : content.actionCaption;
    action = box.addButton(QString::fromStdString(caption), QMessageBox::AcceptRole);
    box.setDefaultButton(action);
    // A cancel button takes Escape first, so escapePressesAction counts only without one. With
    // neither, Qt's own escape rules apply.
    if (!content.cancelCaption.empty())
      box.setEscapeButton(box.addButton(QString::fromStdString(content.cancelCaption), QMessageBox::RejectRole));
    else if (content.escapePressesAction)
      box.setEscapeButton(action);
    if (!content.alternateCaption.empty())
      alternate = box.addButton(QString::fromStdString(content.alternateCaption), QMessageBox::DestructiveRole);
  }
  box.setWindowModality(content.window ? Qt::WindowModal : Qt::ApplicationModal);
  box.exec();
  // With the captions Save, Cancel and Don't Save, the answers are 0, 1 and 2. Cancel is also the
  // answer when no button matches.
  if (!action || box.clickedButton() == action) return MessageDialogActionButton;
  if (alternate && box.clickedButton() == alternate) return MessageDialogAlternateButton;
  return MessageDialogCancelButton;
}

// Built on first use and returned by reference, so the recorder can move the old presenter out and
// assign a new one.
Presenter& presenter() {
  static Presenter current;
  return current;
}

}  // namespace

namespace {

int32_t present(const MessageDialogContent& content) {
  if (presenter()) return presenter()(content);
  return showDialog(content);
}

}  // namespace

void MessageDialog(const std::string& message, const std::string& explanation, int32_t icon) {
  MessageDialogContent content;
  content.message = message;
  content.explanation = explanation;
  content.icon = icon;
  present(content);
}

void MessageDialogWithin(QWidget* window, const std::string& title, const std::string& message,
                         const std::string& explanation, int32_t icon) {
  MessageDialogContent content;
  content.message = message;
  content.explanation = explanation;
  content.icon = icon;
  content.window = window;
  content.title = title;
  present(content);
}

int32_t MessageDialogAsk(const MessageDialogContent& content) { return present(content); }

MessageDialogRecorder::MessageDialogRecorder() : previous_(std::move(presenter())) {
  // The function captures this, so the recorder must stay at its address while installed.
  presenter() = [this](const MessageDialogContent& content) {
    dialogs_.push_back(content);
    // Runs before the answer is picked, so the hook can still call answerWith for this very
    // dialog.
    if (whileShown_) whileShown_(content);
    if (answers_.empty()) return int32_t(MessageDialogActionButton);
    // After answerWith({2, 1}), dialogs get 2, then 1, then 0. A plain MessageDialog uses up an
    // answer too, although its caller never sees it.
    const int32_t answer = answers_.front();
    answers_.erase(answers_.begin());
    return answer;
  };
}

MessageDialogRecorder::~MessageDialogRecorder() { presenter() = std::move(previous_); }

}  // namespace framework::ui
