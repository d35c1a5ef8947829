#include "bridge/cocoa/ColorChannel.h"

#include <cmath>

namespace Mervane2015 {

uint8_t channelByte(double scaled) {
  const double nearest = std::round(scaled);
  if (std::fabs(scaled - nearest) < 1e-4) scaled = nearest;
  if (!(scaled > 0)) return 0;  // NaN too
  return scaled >= 255 ? 255 : uint8_t(std::trunc(scaled));
}

}  // namespace Mervane2015
