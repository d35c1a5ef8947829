#pragma once
// The program's file dialogs over QFileDialog: the open form and the save
// form, each window-modal on a framework window (application-modal with a
// nil window) and run to completion before the call returns, so the
// handler that shows one goes on with the answer.
//
// Offered types are a list of declared type names ("JPEG image;PNG
// image;", as framework::FileTypes reads it); the dialog shows one name
// filter per type (FileTypes::nameFilters), after a filter of all of them
// when the open form offers more than one.
//
// Without an interface application a dialog shows nothing, logs its prompt
// and answers cancel.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/framework/FileType.h"
#include "platform/framework/FolderItem.h"

class QWidget;

namespace framework::ui {

enum FileDialogForm : int32_t { FileDialogOpenForm = 0, FileDialogSaveForm = 1 };

// What one showing of a dialog asks.
struct FileDialogContent {
  int32_t form = FileDialogOpenForm;
  // The window the dialog is modal to; nil for the application-modal form.
  const QWidget* window = nullptr;
  std::string prompt;
  // The offered type names as given, and the filters shown for them.
  std::string typeNames;
  std::vector<std::string> filters;
  // The save form's proposed file name ("" for the open form).
  std::string suggestedName;
};

// What the user chose in one showing: the file's path and the name of the
// type whose filter was chosen ("" reads as the first offered type); an
// empty path is a cancel.
struct FileDialogChoice {
  std::string path;
  std::string typeName;
  static FileDialogChoice cancel() { return {}; }
};

// The save form's answer: the file to write and the chosen type; both nil
// after a cancel.
struct SaveFileAnswer {
  FolderItemPtr file;
  FileTypePtr type;
};

// The open form: the chosen file, or nil after a cancel.
FolderItemPtr OpenFileDialog(QWidget* window, const std::string& prompt, const std::string& typeNames);

// The save form. A chosen name that ends in none of the offered types'
// extensions (letter case ignored) gets the chosen type's first extension
// added. When a file of that final name exists, the caution question
// "Replace" / "Cancel" (window-modal on the same window) asks whether to
// replace it; Cancel shows the dialog again with the final name.
SaveFileAnswer SaveFileDialog(QWidget* window, const std::string& prompt, const std::string& suggestedName,
                              const std::string& typeNames);

// The name the save form writes for a chosen name: the name itself when it
// ends in "." and an extension of one of the offered types (case ignored),
// else the name, ".", and the chosen type's first extension (the name
// unchanged when that type has no extension or none is chosen).
std::string savedFileName(const std::string& name, const std::vector<FileTypePtr>& offered, const FileTypePtr& chosen);

// Collects every file dialog shown while it lives, showing nothing; the
// previous presenter comes back when it goes. Each dialog gets the next of
// the answers given, a cancel once they are used up. The overwrite
// question goes to the message dialogs (MessageDialogRecorder answers it).
class FileDialogRecorder {
 public:
  FileDialogRecorder();
  ~FileDialogRecorder();
  FileDialogRecorder(const FileDialogRecorder&) = delete;
  FileDialogRecorder& operator=(const FileDialogRecorder&) = delete;

  const std::vector<FileDialogContent>& dialogs() const { return dialogs_; }
  void answerWith(std::vector<FileDialogChoice> answers) { answers_ = std::move(answers); }

 private:
  std::vector<FileDialogContent> dialogs_;
  std::vector<FileDialogChoice> answers_;
  std::function<FileDialogChoice(const FileDialogContent&)> previous_;
};

}  // namespace framework::ui
