// The image checks of the style diagnostics: validateImage and getImagePath.
#include "images/frameDataObject.h"
#include "images/imageLibrary.h"
#include "library/styleDiagnostics.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/String.h"

namespace styleDiagnostics {

namespace {

// The first message of a file that is missing, unreadable or empty; "" for
// a sound file.
std::string fileProblem(const framework::FolderItemPtr& file, const char* missing, const char* unreadable,
                        const char* empty) {
  if (!file->exists()) return missing;
  if (!file->isReadable()) return unreadable;
  if (file->length() == 0) return empty;
  return "";
}

}  // namespace

std::string styleDiagnostics::validateImage(const imageManagement::imageRefPtr& image) const {
  if (!image) return "Critical Error: The image object is nil!";
  if (image->location == framework::String("Missing")) return "Image is missing";
  if (image->location == framework::String("file") || image->location == framework::String("card"))
    return "Image is not in the library";
  if (!image->file) throw framework::NilObjectException("styleDiagnostics.validateImage the image has no file");
  std::string problem = fileProblem(image->file, "Image file is missing", "Image file permissions are incorrect",
                                    "Image contains no data");
  if (!problem.empty()) return problem;
  if (image->frameData && image->frameData->maskUsage == 2) {
    problem = fileProblem(image->frameData->getMaskImageFile(), "Mask Image File is missing",
                          "Mask Image File, permissions are incorrect.", "Mask Image contains no data");
  }
  return problem;
}

std::string styleDiagnostics::getImagePath(const framework::FolderItemPtr& file) const {
  if (!file) throw framework::NilObjectException("styleDiagnostics.getImagePath no file");
  const framework::FolderItemPtr library = imageManagement::appLibraryFolder();
  if (!library) throw framework::NilObjectException("styleDiagnostics.getImagePath no image library folder");
  const std::string& path = file->nativePath();
  // A sibling folder whose name extends the library's counts as inside.
  if (!framework::startsWithIgnoringCase(path, library->nativePath())) return path;
  const framework::FolderItemPtr parent = file->parent();
  if (!parent) throw framework::NilObjectException("styleDiagnostics.getImagePath the file has no folder");
  return "[appLibrary]/" + parent->name() + "/" + file->name();
}

}  // namespace styleDiagnostics
