/*
 * Saves and loads property-list files and names a file's type for display. Saving checks the file,
 * then the value, then the target, and only then writes: writeTemporary fills the temporary file
 * of an AtomicFile through a CFWriteStream, and commit puts it in place. Each step returns its
 * failure as text, and an empty text means that the next step may run. Loading opens a
 * CFReadStream and wraps what it parses.
 */
#include "bridge/cf/CoreFoundationFiles.h"

#include <unistd.h>

#include "bridge/cf/CFReadStream.h"
#include "bridge/cf/CFURL.h"
#include "bridge/cf/CFWriteStream.h"
#include "bridge/cf/UTType.h"
#include "platform/corefoundation/PropertyListIO.h"
#include "platform/framework/AtomicFile.h"

namespace cf = corefoundation;

namespace CoreFoundation {

namespace {

const char* const kUnableToCreate = "Unable to create the CFWriteStream";
const char* const kUnableToOpen = "Unable to open the CFWriteStream";
const char* const kUnableToWrite = "Unable to write the CFWriteStream";

// The value's problem for the format, or "".
std::string validationProblem(cf::CFTypeRef value, int32_t format) {
  cf::CFErrorRef error = cf::CFPropertyListCopyValidationError(value, cf::CFPropertyListFormat(format));
  if (!error) return {};
  // The text is copied out first because the error, which this function owns, is released on the
  // next line.
  std::string text = error->text();
  cf::CFRelease(error);
  return text;
}

// Writes into the temporary file; "" or the failure text.
std::string writeTemporary(const CFTypePtr& value, const std::string& temporary, int32_t format) {
  CFWriteStreamPtr stream = CFWriteStream::CreateWithFile(framework::FolderItem::create(temporary));
  if (!stream) return kUnableToCreate;
  if (!stream->Open()) return kUnableToOpen;
  CFStringPtr error = stream->WriteToStream(value, format);
  // Synchronize runs only after a write without an error; it must come before Close, since it
  // needs the open stream.
  bool durable = !error && stream->Synchronize();
  // Closing precedes both returns, so the stream is closed on success and failure alike, and
  // before the caller commits the file.
  stream->Close();
  if (error) return error->StringValue().toUTF8();
  return durable ? std::string() : kUnableToWrite;
}

}  // namespace

framework::String CFTypeWriteToDisk(const CFTypePtr& value, const framework::FolderItemPtr& file, int32_t format) {
  // The URL made here is only a probe and is dropped at once. As it comes first, a nil file
  // returns this text even when the value is nil too.
  if (!CFURL::CreateWithFolderitem(file)) return kUnableToCreate;
  cf::CFTypeRef plist = requireWrapper(value, "CoreFoundation.CFTypeWriteToDisk");
  std::string problem = validationProblem(plist, format);
  if (!problem.empty()) return problem;

  const std::string target = framework::replacementTarget(file->nativePath());
  if (framework::isUnwritableTarget(target)) return kUnableToOpen;
  framework::AtomicFile out(target);
  if (!out.isOpen()) return kUnableToOpen;
  std::string failure = writeTemporary(value, out.temporaryPath(), format);
  // Returning without commit leaves the target untouched.
  if (!failure.empty()) return failure;
  return out.commit() ? "" : kUnableToWrite;
}

framework::Variant CFTypeReadFromDisk(const framework::FolderItemPtr& file, int32_t format) {
  CFReadStreamPtr stream = CFReadStream::CreateWithFile(file);
  if (!stream || !stream->Open()) return framework::Variant();
  cf::CFTypeRef value = stream->CreateFromStream(format);
  // The parsed value is a new reference, so false hands it over to the wrapper.
  return value ? CFType::CreateCorrectCFType(value, false) : framework::Variant();
}

framework::String Kind(const framework::FolderItemPtr& item) {
  if (!item) return kKindUnknown();
  UTTypePtr type = UTType::CreateWithFile(item);
  if (type) {
    framework::String description = type->Description()->StringValue();
    // An empty description counts as none and falls through to the unknown kind.
    if (!description.empty()) return description;
  }
  return kKindUnknown("");
}

}  // namespace CoreFoundation
