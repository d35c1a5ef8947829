#pragma once
// The registry of file types behind the uniform type identifier calls:
// rows of (identifier, file name extensions, MIME type, English
// description, package flag). Extensions match ignoring case. A tag that
// no row claims gets a dynamic identifier, "dyn." followed by a reversible
// encoding of the tag class and the tag, from which the tag can be read
// back. Descriptions come from the shared MIME database (QMimeDatabase) in
// the user's language, else from the row.
#include <string>
#include <vector>

#include "platform/corefoundation/CFBase.h"
#include "platform/corefoundation/CFString.h"

namespace corefoundation {

// Tag classes and the base type of every file type.
constexpr const char* kUTTagClassFilenameExtensionText = "public.filename-extension";
constexpr const char* kUTTagClassMIMETypeText = "public.mime-type";
constexpr const char* kUTTagClassOSTypeText = "com.apple.ostype";
constexpr const char* kUTTypeDataText = "public.data";
constexpr const char* kUTTypeFolderText = "public.folder";

struct FileTypeRow {
  std::string identifier;
  std::vector<std::string> extensions;  // the preferred one first
  std::string mimeType;                 // "" when the shared database has none
  std::string description;              // English
  bool isPackage = false;               // a folder that stands for one document
};

const std::vector<FileTypeRow>& fileTypeRows();
// Identifiers compare ignoring case; NULL when no row has it.
const FileTypeRow* fileTypeForIdentifier(const std::string& identifier);
const FileTypeRow* fileTypeForExtension(const std::string& extension);

// The dynamic identifier of a tag, and the way back (false for an
// identifier that is not one of ours).
std::string dynamicIdentifier(const std::string& tagClass, const std::string& tag);
bool decodeDynamicIdentifier(const std::string& identifier, std::string& tagClass, std::string& tag);

// The description of an identifier in the user's language; "" for a
// dynamic or unknown identifier.
std::string typeDescription(const std::string& identifier);

// Launch Services calls (results owned by the caller). A conforming type of
// NULL or "public.data" admits every row; another admits only its own row.
CFStringRef UTTypeCreatePreferredIdentifierForTag(CFStringRef tagClass, CFStringRef tag, CFStringRef conformingToUTI);
// NULL when there is none.
CFStringRef UTTypeCopyDescription(CFStringRef identifier);
// The row's first extension or its MIME type, or the tag inside a dynamic
// identifier of that class; NULL when there is none.
CFStringRef UTTypeCopyPreferredTagWithClass(CFStringRef identifier, CFStringRef tagClass);

}  // namespace corefoundation
