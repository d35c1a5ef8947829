#pragma once
// How a Cocoa colour component becomes a byte of a framework colour.
#include <cstdint>

namespace Mervane2015 {

// A component already multiplied by 255 (in double precision), truncated
// and kept within 0 to 255; NaN gives 0. A product within 1e-4 of a whole
// number is that number: alpha 128/255 as a float gives 255 - alpha x 255 =
// 126.99999, which would otherwise make the transparency 127 of a framework
// colour come back as 126.
uint8_t channelByte(double scaled);

}  // namespace Mervane2015
