/*
 * Runs the open and save dialogs and turns the user's choice into files and types. Both forms
 * build a FileDialogContent and pass it to present, which asks the installed presenter or, with
 * none, a real QFileDialog; the result is a FileDialogChoice whose empty path means cancel. The
 * save form then completes the extension, asks before replacing a file, and loops until it has an
 * agreed file or a cancel. FileDialogRecorder swaps the shared presenter for its lifetime.
 */
#include "platform/framework/ui/FileDialog.h"

#include <QApplication>
#include <QFileDialog>
#include <QStringList>

#include "platform/framework/SystemLog.h"
#include "platform/framework/ui/MessageDialog.h"

namespace framework::ui {

namespace {

using Presenter = std::function<FileDialogChoice(const FileDialogContent&)>;

// Empty by default, which present reads as: show the real dialog.
Presenter& presenter() {
  static Presenter current;
  return current;
}

QStringList shownFilters(const FileDialogContent& content) {
  QStringList filters;
  // A single filter needs no combined one. Extensions jpg and png give "All Supported Files (*.jpg
  // *.png)".
  if (content.form == FileDialogOpenForm && content.filters.size() > 1) {
    QString all;
    for (const std::string& extension : FileTypes::extensionsOf(content.typeNames))
      all += (all.isEmpty() ? "*." : " *.") + QString::fromStdString(extension);
    filters << "All Supported Files (" + all + ")";
  }
  for (const std::string& filter : content.filters) filters << QString::fromStdString(filter);
  return filters;
}

// The name of the type whose filter is `filter`; "" for the combined one.
std::string typeOfFilter(const FileDialogContent& content, const QString& filter) {
  // Filters and types are matched by position, so nameFilters and typesNamed must yield the same
  // order. The combined filter is not in content.filters and falls through to "".
  const std::vector<FileTypePtr> types = FileTypes::typesNamed(content.typeNames);
  for (size_t i = 0; i < content.filters.size() && i < types.size(); ++i)
    if (QString::fromStdString(content.filters[i]) == filter) return types[i]->name();
  return {};
}

FileDialogChoice showDialog(const FileDialogContent& content) {
  // A widget needs a QApplication; a plain QCoreApplication, or no application at all, fails the
  // cast.
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
    SystemLog::log("framework.FileDialog no interface to show: " + content.prompt);
    return FileDialogChoice::cancel();
  }
  QFileDialog dialog(const_cast<QWidget*>(content.window));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setWindowTitle(QString::fromStdString(content.prompt));
  dialog.setWindowModality(content.window ? Qt::WindowModal : Qt::ApplicationModal);
  const QStringList filters = shownFilters(content);
  if (!filters.isEmpty()) dialog.setNameFilters(filters);
  if (content.form == FileDialogSaveForm) {
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);  // asked for the final name instead
    dialog.selectFile(QString::fromStdString(content.suggestedName));
  } else {
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
  }
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return FileDialogChoice::cancel();
  return {dialog.selectedFiles().front().toStdString(), typeOfFilter(content, dialog.selectedNameFilter())};
}

FileDialogChoice present(const FileDialogContent& content) {
  // An installed presenter is asked before the application check in showDialog, so it answers
  // without an interface too.
  if (presenter()) return presenter()(content);
  return showDialog(content);
}

FileDialogContent contentOf(int32_t form, QWidget* window, const std::string& prompt, const std::string& typeNames) {
  FileDialogContent content;
  content.form = form;
  content.window = window;
  content.prompt = prompt;
  content.typeNames = typeNames;
  content.filters = FileTypes::nameFilters(typeNames);
  return content;
}

// The user agrees to replace the existing file.
bool replaceAgreed(QWidget* window, const FolderItem& file) {
  MessageDialogContent question;
  question.window = window;
  question.icon = 1;
  question.message = "\"" + file.name() + "\" already exists. Do you want to replace it?";
  question.explanation = "A file with the same name already exists in \"" +
                         (file.parent() ? file.parent()->displayName() : std::string()) +
                         "\". Replacing it will overwrite its current contents.";
  question.actionCaption = "Replace";
  question.cancelCaption = "Cancel";
  return MessageDialogAsk(question) == MessageDialogActionButton;
}

}  // namespace

FolderItemPtr OpenFileDialog(QWidget* window, const std::string& prompt, const std::string& typeNames) {
  const FileDialogChoice choice = present(contentOf(FileDialogOpenForm, window, prompt, typeNames));
  if (choice.path.empty()) return nullptr;
  return FolderItem::create(choice.path);
}

std::string savedFileName(const std::string& name, const std::vector<FileTypePtr>& offered, const FileTypePtr& chosen) {
  // With a chosen type whose first extension is jpg, and tiff not offered: "photo" and "photo."
  // both become "photo.jpg", and "photo.tiff" becomes "photo.tiff.jpg". A trailing dot counts as
  // no extension and is reused rather than doubled.
  const size_t dot = name.rfind('.');
  if (dot != std::string::npos && dot + 1 < name.size()) {
    const std::string extension = name.substr(dot + 1);
    for (const FileTypePtr& type : offered)
      if (type && type->hasExtension(extension)) return name;
  }
  const std::string added = chosen ? chosen->firstExtension() : std::string();
  if (added.empty()) return name;
  return name + (!name.empty() && name.back() == '.' ? "" : ".") + added;
}

SaveFileAnswer SaveFileDialog(QWidget* window, const std::string& prompt, const std::string& suggestedName,
                              const std::string& typeNames) {
  FileDialogContent content = contentOf(FileDialogSaveForm, window, prompt, typeNames);
  content.suggestedName = suggestedName;
  const std::vector<FileTypePtr> offered = FileTypes::typesNamed(typeNames);
  for (;;) {
    const FileDialogChoice choice = present(content);
    if (choice.path.empty()) return {};
    FileTypePtr chosen = choice.typeName.empty() ? nullptr : FileTypes::named(choice.typeName);
    // The first offered type stands in when no type name came back or the name is unknown. With
    // nothing offered, chosen stays nil and the name is kept as typed.
    if (!chosen && !offered.empty()) chosen = offered.front();
    const FolderItem picked(choice.path);
    const FolderItemPtr folder = picked.parent();
    const std::string finalName = savedFileName(picked.name(), offered, chosen);
    const FolderItemPtr file = folder ? folder->child(finalName) : FolderItem::create(finalName);
    // Existence is tested for the completed name, which can differ from the one picked: "photo"
    // may be free while "photo.jpg" is taken.
    if (!file->exists() || replaceAgreed(window, *file)) return {file, chosen};
    content.suggestedName = finalName;
  }
}

FileDialogRecorder::FileDialogRecorder() : previous_(std::move(presenter())) {
  presenter() = [this](const FileDialogContent& content) {
    dialogs_.push_back(content);
    // Running out of answers gives a cancel, which also ends SaveFileDialog's loop after a refused
    // replacement.
    if (answers_.empty()) return FileDialogChoice::cancel();
    FileDialogChoice answer = answers_.front();
    answers_.erase(answers_.begin());
    return answer;
  };
}

// Nested recorders must be destroyed in reverse order, or a presenter holding a dead recorder's
// this would be put back.
FileDialogRecorder::~FileDialogRecorder() { presenter() = std::move(previous_); }

}  // namespace framework::ui
