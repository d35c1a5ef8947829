#pragma once
// The test seam of Image I/O: an observer that sees every call with what
// it received. Nothing observes unless a test sets an observer.
#include <cstddef>
#include <functional>
#include <string>

#include "platform/corefoundation/CFDictionary.h"

namespace imageio {

struct ImageIOCall {
  // The function's name ("CGImageSourceCreateImageAtIndex" ...), or
  // "decode" when a page's pixels are decoded.
  std::string function;
  // The options or properties handed in (borrowed for the call), or NULL.
  corefoundation::CFDictionaryRef dictionary = nullptr;
  size_t index = 0;
  // The type identifier of a destination, the path of a source.
  std::string text;
};

using ImageIOCallObserver = std::function<void(const ImageIOCall&)>;

// Replaces the observer (an empty function stops observing).
void setCallObserver(ImageIOCallObserver observer);
void noteCall(const ImageIOCall& call);

}  // namespace imageio
