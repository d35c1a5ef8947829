#pragma once
// Core Graphics blend modes and the per-pixel compositing formulas, the one
// place where a source pixel meets a destination pixel. Pixels are
// premultiplied red, green, blue and alpha as floats from 0 to 1.
//
// Modes 0 to 15 follow the PDF (W3C Compositing) blend formulas:
//   co = cs (1 − ab) + cb (1 − as) + as ab B(Cb, Cs),  ao = as + ab (1 − as)
// with B of the unpremultiplied colours; hue, saturation, colour and
// luminosity use Lum = 0.3 R + 0.59 G + 0.11 B. Modes 16 to 25 are the
// Porter-Duff operators co = Fa cs + Fb cb. Plus darker gives
// max(0, cs + cb − as ab) (on opaque pixels max(0, Cb + Cs − 1)), plus
// lighter min(1, cs + cb). Other numbers composite as normal.
#include <cstddef>
#include <cstdint>

namespace coregraphics {

enum CGBlendMode : int32_t {
  kCGBlendModeNormal = 0,
  kCGBlendModeMultiply = 1,
  kCGBlendModeScreen = 2,
  kCGBlendModeOverlay = 3,
  kCGBlendModeDarken = 4,
  kCGBlendModeLighten = 5,
  kCGBlendModeColorDodge = 6,
  kCGBlendModeColorBurn = 7,
  kCGBlendModeSoftLight = 8,
  kCGBlendModeHardLight = 9,
  kCGBlendModeDifference = 10,
  kCGBlendModeExclusion = 11,
  kCGBlendModeHue = 12,
  kCGBlendModeSaturation = 13,
  kCGBlendModeColor = 14,
  kCGBlendModeLuminosity = 15,
  kCGBlendModeClear = 16,
  kCGBlendModeCopy = 17,
  kCGBlendModeSourceIn = 18,
  kCGBlendModeSourceOut = 19,
  kCGBlendModeSourceAtop = 20,
  kCGBlendModeDestinationOver = 21,
  kCGBlendModeDestinationIn = 22,
  kCGBlendModeDestinationOut = 23,
  kCGBlendModeDestinationAtop = 24,
  kCGBlendModeXOR = 25,
  kCGBlendModePlusDarker = 26,
  kCGBlendModePlusLighter = 27,
};

namespace blend {

struct Pixel {
  float r = 0, g = 0, b = 0, a = 0;
};

// The mode a number stands for; numbers outside 0…27 give normal.
CGBlendMode modeOf(int32_t number);

// Porter-Duff operators (16…25), whose result depends on where the
// operation paints, not only on what it paints: composite them through the
// shape's coverage (compositeCovered).
bool isPorterDuff(CGBlendMode mode);

// The source pixel composited onto the destination pixel.
Pixel composite(CGBlendMode mode, const Pixel& source, const Pixel& destination);

// As composite, limited to a coverage k from 0 to 1 of the operation's
// shape: k × composite(source ÷ k, destination) + (1 − k) × destination.
// Outside the shape (k = 0) the destination stays as it is, whatever the
// mode; for modes 0…15 and 26, 27 this equals composite(source,
// destination) when the source already carries the coverage.
Pixel compositeCovered(CGBlendMode mode, const Pixel& source, const Pixel& destination, float coverage);

// composite over a run of `count` pixels, each four floats: the source
// pixels composited onto the destination pixels in place. The same values
// as composite pixel by pixel, made without choosing the formula per pixel.
void compositeRun(CGBlendMode mode, const float* source, float* destination, size_t count);

// The blend function B of modes 1…15 on unpremultiplied colours (the
// backdrop cb and the source cs, each r, g, b); for the filters that blend
// opaque colours.
void blendColor(CGBlendMode mode, const float cb[3], const float cs[3], float out[3]);

}  // namespace blend
}  // namespace coregraphics
