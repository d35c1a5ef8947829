#pragma once
// Records the arguments of every send of one instance method of a native
// class while it lives (the method still runs), then puts it back.
#include <cstring>
#include <string>
#include <vector>

#include "platform/runtime/Registry.h"

namespace testing_support {

class MessageSpy {
 public:
  MessageSpy(const std::string& className, const std::string& selector)
      : cls_(native::classNamed(className)), selector_(selector) {
    std::string types;
    original_ = native::instanceMethodFor(cls_, native::selectorNamed(selector), &types);
    types_ = types;
    native::Implementation original = original_;
    previous_ = native::replaceMethod(
        cls_, selector, types_,
        [this, original](const native::Value& self, native::SEL cmd, const native::Arguments& args) {
          calls.push_back(args);
          receivers.push_back(self);
          return original ? original(self, cmd, args) : native::Value();
        });
  }
  ~MessageSpy() { native::replaceMethod(cls_, selector_, types_, previous_); }
  MessageSpy(const MessageSpy&) = delete;
  MessageSpy& operator=(const MessageSpy&) = delete;

  // The floats of a structure argument.
  static std::vector<float> floats(const native::Value& value) {
    const auto& bytes = value.structure().bytes;
    std::vector<float> out(bytes.size() / 4);
    for (size_t i = 0; i < out.size(); ++i) std::memcpy(&out[i], bytes.data() + 4 * i, 4);
    return out;
  }

  std::vector<native::Arguments> calls;
  std::vector<native::Value> receivers;

 private:
  native::ClassRecord* cls_;
  std::string selector_;
  std::string types_;
  native::Implementation original_;
  native::Implementation previous_;
};

}  // namespace testing_support
