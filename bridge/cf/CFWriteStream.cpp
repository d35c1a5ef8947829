/*
 * Writes property lists to a file through a Core Foundation stream and reports failures as text.
 * CreateWithFile goes from item to URL to a stream that is not open yet; it has to be opened
 * before WriteToStream and Synchronize, and closed afterwards. A wrapper without a stream makes
 * opening and synchronizing answer false and closing do nothing.
 */
#include "bridge/cf/CFWriteStream.h"

#include "bridge/cf/CFURL.h"
#include "platform/corefoundation/PropertyListIO.h"
#include "platform/corefoundation/SystemLibrary.h"

namespace cf = corefoundation;

namespace {

cf::CFWriteStreamRef streamOf(cf::CFTypeRef ref) { return cf::cf_cast<cf::WriteStreamObject>(ref); }

CFStringPtr textWrapper(const std::string& text) {
  return std::make_shared<CFString>(cf::CFStringCreateWithUTF8(text), false);
}

}  // namespace

void CFWriteStream::CloseStream() {
  if (cf::CFWriteStreamRef stream = streamOf(Handle())) cf::CFWriteStreamClose(stream);
}

bool CFWriteStream::OpenStream() {
  cf::CFWriteStreamRef stream = streamOf(Handle());
  return stream && cf::CFWriteStreamOpen(stream);
}

CFStringPtr CFWriteStream::WriteToStream(const CFTypePtr& value, int32_t format) {
  // The value is checked before the stream, so a nil value raises even when there is no stream to
  // write to.
  cf::CFTypeRef plist = CoreFoundation::requireWrapper(value, "CFWriteStream.WriteToStream");
  cf::CFWriteStreamRef stream = streamOf(Handle());
  if (!stream) return textWrapper("The stream could not be written: there is no stream.");
  // The older generation of the call does not exist on this system.
  if (!cf::systemLibraryHasFunction("Carbon", "CFPropertyListWrite"))
    return textWrapper("The property list could not be written: CFPropertyListWrite is not available.");
  cf::CFErrorRef error = nullptr;
  cf::CFPropertyListWrite(plist, stream, cf::CFPropertyListFormat(format), 0, &error);
  // Success is judged by the error reference alone; the call's own result is not used.
  if (!error) return nullptr;
  // The description is a copy with its own reference, so the error can be released before the text
  // is wrapped.
  cf::CFStringRef description = cf::CFErrorCopyDescription(error);
  cf::CFRelease(error);
  return std::make_shared<CFString>(description, false);
}

CFStringPtr CFWriteStream::copyContentsAsString() const { return nullptr; }

CFTypePtr CFWriteStream::copyProperty(const framework::String&) const { return nullptr; }

bool CFWriteStream::Synchronize() {
  cf::CFWriteStreamRef stream = streamOf(Handle());
  return stream && cf::CFWriteStreamSynchronize(stream);
}

std::shared_ptr<CFWriteStream> CFWriteStream::CreateWithFile(const framework::FolderItemPtr& item) {
  CFURLPtr url = CFURL::CreateWithFolderitem(item);
  if (!url) return nullptr;
  cf::CFWriteStreamRef stream =
      cf::CFWriteStreamCreateWithFile(cf::kCFAllocatorDefault, static_cast<cf::CFURLRef>(url->Handle()));
  return stream ? std::make_shared<CFWriteStream>(stream, false) : nullptr;
}
