/*
 * Keeps one observer for the whole process and passes it each noted call; without one, noting does
 * nothing.
 */
#include "platform/imageio/ImageIOCalls.h"

#include <utility>

namespace imageio {

namespace {

ImageIOCallObserver& observer() {
  static ImageIOCallObserver current;
  return current;
}

}  // namespace

void setCallObserver(ImageIOCallObserver replacement) { observer() = std::move(replacement); }

void noteCall(const ImageIOCall& call) {
  if (observer()) observer()(call);
}

}  // namespace imageio
