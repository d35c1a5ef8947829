#pragma once
// The framework's declared file types: a name, the extensions the type's
// files carry (a ";"-separated list, first one preferred), and the classic
// Mac type and creator codes. The registry answers which declared type a
// file item is by its extension, ignoring case.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/framework/FolderItem.h"
#include "platform/framework/Object.h"

namespace framework {

class FileType : public Object {
 public:
  FileType(std::string typeName, std::string extensionList, std::string macTypeCode = {},
           std::string macCreatorCode = {});

  std::string className() const override { return "FileType"; }

  const std::string& name() const { return name_; }
  const std::string& extensions() const { return extensions_; }
  const std::string& macType() const { return macType_; }
  const std::string& macCreator() const { return macCreator_; }
  // The MIME type the desktop knows the type's files by; "" when none.
  const std::string& mimeType() const { return mimeType_; }
  void setMimeType(std::string mimeType) { mimeType_ = std::move(mimeType); }

  // The text of the extension list up to its first ";" (without a dot).
  std::string firstExtension() const;
  // Every extension of the list, each without a leading dot.
  std::vector<std::string> extensionList() const;
  // True when the list holds `extension` (no dot), ignoring case.
  bool hasExtension(const std::string& extension) const;

 private:
  std::string name_;
  std::string extensions_;
  std::string macType_;
  std::string macCreator_;
  std::string mimeType_;
};

using FileTypePtr = std::shared_ptr<FileType>;

namespace FileTypes {

// Adds a declared type; a type already registered is not added twice.
void add(const FileTypePtr& type);
// Every declared type, in the order added.
const std::vector<FileTypePtr>& all();
// The first declared type whose extension list holds the item's extension
// (the text after the last "." of its name), ignoring case; nil for none.
FileTypePtr typeOf(const FolderItem& item);

// Lists of types by name, as open dialogs and accepted drops take them:
// names separated by ";" ("JPEG image;PNG image;"); empty names are passed
// over, and so are names no declared type carries.
//
// The first declared type of that name; nil for none.
FileTypePtr named(const std::string& typeName);
// The declared types the list names, in its order, each once.
std::vector<FileTypePtr> typesNamed(const std::string& typeNames);
// One name filter per type for a file dialog: "Raw Images (*.dng *.cr2)".
std::vector<std::string> nameFilters(const std::string& typeNames);
// Every extension of the types the list names, without dots, each once.
std::vector<std::string> extensionsOf(const std::string& typeNames);
// True when the item's extension belongs to a type the list names,
// ignoring case.
bool accepts(const std::string& typeNames, const FolderItem& item);
// True when the item's extension belongs to one of the types, ignoring
// case, or, for a name without an extension, when one of the types carries
// an extension of the content type the file's bytes show.
bool acceptsByContent(const std::vector<FileTypePtr>& types, const FolderItem& item);

}  // namespace FileTypes

}  // namespace framework
