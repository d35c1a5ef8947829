/*
 * Opens a file as a Core Foundation read stream and parses a property list from it. CreateWithFile
 * makes the wrapper, Open reaches OpenStream through the base class, and CreateFromStream must
 * come after that, since it does not open the stream itself. When the Handle holds no read stream,
 * streamOf gives nil and the operations do nothing or report failure.
 */
#include "bridge/cf/CFReadStream.h"

#include "bridge/cf/CFURL.h"
#include "platform/corefoundation/PropertyListIO.h"
#include "platform/corefoundation/SystemLibrary.h"

namespace cf = corefoundation;

namespace {

cf::CFReadStreamRef streamOf(cf::CFTypeRef ref) { return cf::cf_cast<cf::ReadStreamObject>(ref); }

}  // namespace

bool CFReadStream::OpenStream() {
  cf::CFReadStreamRef stream = streamOf(Handle());
  return stream && cf::CFReadStreamOpen(stream);
}

void CFReadStream::CloseStream() {
  if (cf::CFReadStreamRef stream = streamOf(Handle())) cf::CFReadStreamClose(stream);
}

cf::CFTypeRef CFReadStream::CreateFromStream(int32_t format) const {
  cf::CFReadStreamRef stream = streamOf(Handle());
  if (!stream) return nullptr;
  // The older generation of the call does not exist on this system.
  if (!cf::systemLibraryHasFunction("Carbon", "CFPropertyListCreateWithStream")) return nullptr;
  auto detected = cf::CFPropertyListFormat(format);
  cf::CFErrorRef error = nullptr;
  // The length 0 means reading to the end of the stream. The format found is written to detected
  // and not passed on; error comes back owned and so must be released.
  cf::CFTypeRef value = cf::CFPropertyListCreateWithStream(
      cf::kCFAllocatorDefault, stream, 0, cf::kCFPropertyListMutableContainersAndLeaves, &detected, &error);
  if (error) cf::CFRelease(error);
  return value;
}

std::shared_ptr<CFReadStream> CFReadStream::CreateWithFile(const framework::FolderItemPtr& item) {
  CFURLPtr url = CFURL::CreateWithFolderitem(item);
  if (!url) return nullptr;
  cf::CFReadStreamRef stream =
      cf::CFReadStreamCreateWithFile(cf::kCFAllocatorDefault, static_cast<cf::CFURLRef>(url->Handle()));
  // A Create call returns an owned reference, hence retain false. A nil stream is wrapped too and
  // makes OpenStream return false later.
  return std::make_shared<CFReadStream>(stream, false);
}
