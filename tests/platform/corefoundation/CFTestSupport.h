#pragma once
// Owning holder for Core Foundation references in tests.
#include <memory>

#include "platform/corefoundation/CFBase.h"
#include "platform/runtime/Object.h"

namespace cftest {

using native::Owned;

template <class T>
Owned<T> own(T* ref) {
  return Owned<T>(ref);
}

}  // namespace cftest
