#pragma once
// Owning holder for Core Foundation references in tests.
#include <memory>

#include "platform/corefoundation/CFBase.h"

namespace cftest {

struct Releaser {
  void operator()(native::Object* ref) const {
    if (ref) corefoundation::CFRelease(ref);
  }
};

template <class T>
using Owned = std::unique_ptr<T, Releaser>;

template <class T>
Owned<T> own(T* ref) {
  return Owned<T>(ref);
}

}  // namespace cftest
