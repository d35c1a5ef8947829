#pragma once
// What the keyed archiver and unarchiver share: the class names and their
// chains, and the text form of the geometry an NSValue holds.
#include <string>
#include <utility>
#include <vector>

#include "platform/corefoundation/CFBase.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Registry.h"

namespace corefoundation {

namespace keyed {

constexpr const char* kArchiverName = "NSKeyedArchiver";
constexpr int kArchiveVersion = 100000;

// "$classes" of a class record: the class and its superclasses.
std::vector<std::string> classChain(const std::string& className);

// NSValue "NS.special" codes and their keys.
enum Special { kPointSpecial = 1, kSizeSpecial = 2, kRectSpecial = 3 };
const char* specialKey(int special);  // "NS.pointval" ...; NULL for others

// The special code of a structure ("NSPoint", "NSSize", "NSRect" of
// single-precision fields); 0 for any other structure.
int specialOf(const native::Structure& structure);
// "{x, y}", "{w, h}" or "{{x, y}, {w, h}}" with the shortest digits.
std::string geometryText(const native::Structure& structure);
// The structure of a special code read from its text; false when the
// text is not of that form.
bool readGeometry(int special, const std::string& text, native::Structure& structure);

// A retained reference released when the scope ends.
using Owned = native::Owned<native::Object>;

// Retained references gathered for a new container, released when the
// scope ends unless the container took them over (a refusal part way
// through leaves nothing behind).
class OwnedList {
 public:
  OwnedList() = default;
  ~OwnedList();
  OwnedList(const OwnedList&) = delete;
  OwnedList& operator=(const OwnedList&) = delete;
  void add(CFTypeRef ref) { refs_.push_back(ref); }
  std::vector<CFTypeRef> release() { return std::exchange(refs_, {}); }

 private:
  std::vector<CFTypeRef> refs_;
};

}  // namespace keyed

}  // namespace corefoundation
