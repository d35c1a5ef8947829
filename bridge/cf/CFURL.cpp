/*
 * Carries file items to Core Foundation URLs and back. FolderitemValue and Reachable both build on
 * POSIXPath, so a URL without a file path gives an empty string, then a nil item, then false. In
 * the other direction CreateWithFolderitem parses the item's URL text into a new URL. The flag
 * handed to a wrapper follows ownership: true retains a borrowed reference, false takes over one
 * that was just created or copied.
 */
#include "bridge/cf/CFURL.h"

#include "platform/corefoundation/CFURL.h"
#include "platform/framework/Exceptions.h"

namespace cf = corefoundation;

namespace {

// The operation name serves only the message; a failed cast stops here, so the URL calls below
// receive nothing but a URL object.
cf::CFURLRef urlRef(cf::CFTypeRef ref, const char* operation) {
  auto* url = cf::cf_cast<cf::URLObject>(ref);
  if (!url) throw framework::TypeMismatchException(std::string(operation) + ": the object is no URL");
  return url;
}

}  // namespace

framework::Variant CFURL::Kind() const { return framework::Variant(); }

bool CFURL::Reachable() const {
  framework::FolderItemPtr item = FolderitemValue();
  return item && item->exists();
}

CFStringPtr CFURL::GetString() const {
  return std::make_shared<CFString>(cf::CFURLGetString(urlRef(requireHandle("CFURL.GetString"), "CFURL.GetString")),
                                    true);
}

framework::FolderItemPtr CFURL::FolderitemValue() const {
  framework::String path = POSIXPath();
  return path.empty() ? nullptr : framework::FolderItem::create(path.toUTF8());
}

framework::MemoryBlockPtr CFURL::FSRef() const { return nullptr; }

CFTypePtr CFURL::CopyQuarantineProperties() const { return nullptr; }

framework::String CFURL::POSIXPath() const {
  cf::CFStringRef path = cf::CFURLCopyFileSystemPath(urlRef(requireHandle("CFURL.POSIXPath"), "CFURL.POSIXPath"),
                                                     cf::kCFURLPOSIXPathStyle);
  // The temporary wrapper takes over the copied path and releases it once its text has been read.
  return path ? CFString(path, false).StringValue() : framework::String();
}

std::shared_ptr<CFURL> CFURL::CreateWithFolderitem(const framework::FolderItemPtr& item) {
  if (!item) return nullptr;
  CFString text(framework::String(item->urlPath()));
  if (!text.Handle()) return nullptr;
  cf::CFURLRef url =
      cf::CFURLCreateWithString(cf::kCFAllocatorDefault, static_cast<cf::CFStringRef>(text.Handle()), nullptr);
  return url ? std::make_shared<CFURL>(url, false) : nullptr;
}

std::shared_ptr<CFURL> CFURL::CreateWithFSRef(const framework::MemoryBlockPtr& block) {
  if (!block) throw framework::NilObjectException("CFURL.CreateWithFSRef: nil memory block");
  cf::CFURLRef url = cf::CFURLCreateFromFSRef(cf::kCFAllocatorDefault, block->data());
  return url ? std::make_shared<CFURL>(url, false) : nullptr;
}

int32_t CFURL::CFURLGetTypeID() { return int32_t(cf::CFURLGetTypeID()); }
