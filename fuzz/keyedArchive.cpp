// The keyed unarchiver over any bytes.
//
// Invariants: unarchiving gives a root (or nil, for a root of a class that
// is not decoded) or raises NSInvalidArgumentException, never another
// failure. A root it gives archives again, and that archive unarchives to
// the same value.
#include <string>
#include <vector>

#include "fuzz/FuzzTarget.h"
#include "fuzz/SameValue.h"
#include "platform/corefoundation/CFData.h"
#include "platform/native/KeyedArchive.h"
#include "platform/runtime/NativeException.h"
#include "platform/runtime/Registry.h"

namespace cf = corefoundation;

namespace {

constexpr const char* kTarget = "keyedArchive";

struct Holder {
  explicit Holder(cf::CFTypeRef held) : ref(held) {}
  ~Holder() {
    if (ref) cf::CFRelease(ref);
  }
  Holder(const Holder&) = delete;
  Holder& operator=(const Holder&) = delete;
  cf::CFTypeRef ref;
};

// The root, or false when unarchiving raised the malformed-archive exception.
bool unarchive(cf::CFDataRef data, cf::CFTypeRef& root) {
  try {
    root = cf::keyedArchiveCreateObject(data);
    return true;
  } catch (const native::NativeException& e) {
    if (e.name() != native::kNSInvalidArgumentException)
      fuzzing::invariantBroken(kTarget, "unarchiving raised " + e.name() + ": " + e.reason());
    return false;
  }
}

void checkArchivesAgain(cf::CFTypeRef root) {
  Holder archived(nullptr);
  try {
    archived.ref = cf::keyedArchiveCreateData(root);
  } catch (const native::NativeException& e) {
    fuzzing::invariantBroken(kTarget, "an unarchived root does not archive again: " + e.reason());
  }
  cf::CFTypeRef again = nullptr;
  if (!unarchive(static_cast<cf::CFDataRef>(archived.ref), again))
    fuzzing::invariantBroken(kTarget, "the archive written of an unarchived root is refused");
  Holder hold(again);
  if (!fuzzing::sameValue(root, again)) fuzzing::invariantBroken(kTarget, "the root changes when archived again");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::silenceSystemLog();
  // The program uses the native registry before it reads any archive; its
  // first use installs the classes and the NSException raiser.
  static native::ClassRecord* const registry = native::classNamed("NSObject");
  (void)registry;
  Holder bytes(cf::CFDataCreate(cf::kCFAllocatorDefault, data, cf::CFIndex(size)));
  cf::CFTypeRef root = nullptr;
  if (!unarchive(static_cast<cf::CFDataRef>(bytes.ref), root) || !root) return 0;
  Holder hold(root);
  checkArchivesAgain(root);
  return 0;
}
