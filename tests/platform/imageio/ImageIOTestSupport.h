#pragma once
// Helpers of the Image I/O tests: sources by path, owned references, the
// fixture set written once per test program, and a recorder of calls.
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/corefoundation/CFString.h"
#include "platform/imageio/ImageIO.h"
#include "platform/imageio/ImageIOCalls.h"
#include "platform/imageio/PropertyDictionary.h"
#include "platform/runtime/Object.h"
#include "tests/support/ImageFixtures.h"
#include "tests/support/TestSupport.h"

namespace imageio_test {

namespace cf = corefoundation;
namespace cg = coregraphics;
using imageio::ImageSourceObject;

using native::Owned;

inline Owned<cf::URLObject> fileURL(const std::string& path) {
  Owned<cf::StringObject> text(cf::CFStringCreateWithUTF8(path));
  return Owned<cf::URLObject>(
      cf::CFURLCreateWithFileSystemPath(cf::kCFAllocatorDefault, text.get(), cf::kCFURLPOSIXPathStyle, false));
}

inline Owned<ImageSourceObject> openSource(const std::string& path) {
  return Owned<ImageSourceObject>(imageio::CGImageSourceCreateWithURL(fileURL(path).get(), nullptr));
}

// The fixture set, written into one folder for the whole test program.
inline const std::string& fixtureFolder() {
  static testing_support::TempDir folder;
  static const bool written = !testing_support::writeImageFixtures(folder.path()).empty();
  (void)written;
  return folder.path();
}
inline std::string fixture(const std::string& name) { return fixtureFolder() + "/" + name; }
inline bool haveFixture(const std::string& name) { return ::access(fixture(name).c_str(), F_OK) == 0; }

// An entry as a number (-12345 when missing) or a text ("" when missing).
inline double number(cf::CFDictionaryRef dictionary, const std::string& key) {
  double value = -12345;
  imageio::readNumber(imageio::valueForKey(dictionary, key), value);
  return value;
}
inline std::string text(cf::CFDictionaryRef dictionary, const std::string& key) {
  std::string value;
  imageio::readString(imageio::valueForKey(dictionary, key), value);
  return value;
}

// Records the calls while it lives.
class CallLog {
 public:
  CallLog() {
    imageio::setCallObserver([this](const imageio::ImageIOCall& call) {
      calls.push_back(call.function);
      texts.push_back(call.text);
      dictionaries.emplace_back(call.dictionary ? cf::CFDictionaryCreateCopy(nullptr, call.dictionary) : nullptr);
    });
  }
  ~CallLog() { imageio::setCallObserver(nullptr); }
  size_t count(const std::string& function) const {
    size_t n = 0;
    for (const std::string& call : calls) n += call == function;
    return n;
  }
  // The dictionary handed to the last call of that function (a copy), or NULL.
  cf::CFDictionaryRef lastDictionary(const std::string& function) const {
    for (size_t i = calls.size(); i-- > 0;)
      if (calls[i] == function) return dictionaries[i].get();
    return nullptr;
  }
  std::vector<std::string> calls;
  std::vector<std::string> texts;
  std::vector<Owned<cf::DictionaryObject>> dictionaries;
};

}  // namespace imageio_test
