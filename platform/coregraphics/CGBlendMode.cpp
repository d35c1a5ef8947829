/*
 * Computes the pixel that results when a premultiplied source pixel is painted onto a destination
 * pixel in a given mode. composite chooses the formula: it handles normal and the two plus modes
 * itself, sends the Porter-Duff operators to porterDuff and the rest to pdfBlend, which divides
 * out the alpha, has blendColor mix the plain colours and weights the result back in.
 * compositeCovered adds the coverage of a shape around this, and compositeRun works through a row
 * of floats in place, with the separable modes bound at compile time. No state is kept between
 * calls, so they may come in any order.
 */
#include "platform/coregraphics/CGBlendMode.h"

#include <algorithm>
#include <cmath>

namespace coregraphics {
namespace blend {

namespace {

// B of a separable mode fixed at compile time, so that a run of pixels
// composites without choosing the formula again for each.
template <CGBlendMode M>
float separableAs(float cb, float cs) {
  if constexpr (M == kCGBlendModeMultiply) {
    return cb * cs;
  } else if constexpr (M == kCGBlendModeScreen) {
    return cb + cs - cb * cs;
  } else if constexpr (M == kCGBlendModeOverlay) {
    // Overlay is hard light with the arguments swapped, so the backdrop decides between multiply
    // and screen. For cb = 0.25 and cs = 0.5 the call multiplies: 0.5 × 2 × 0.25 = 0.25.
    return separableAs<kCGBlendModeHardLight>(cs, cb);
  } else if constexpr (M == kCGBlendModeDarken) {
    return std::min(cb, cs);
  } else if constexpr (M == kCGBlendModeLighten) {
    return std::max(cb, cs);
  } else if constexpr (M == kCGBlendModeColorDodge) {
    // The order of the tests matters: a black backdrop stays black even under a full source, and
    // the test for cs = 1 keeps the division below from dividing by zero. For cb = 0.25 and cs =
    // 0.5 the result is 0.25 / 0.5 = 0.5.
    if (cb <= 0) return 0;
    if (cs >= 1) return 1;
    return std::min(1.0f, cb / (1 - cs));
  } else if constexpr (M == kCGBlendModeColorBurn) {
    // Mirror image of dodge: a white backdrop wins over a black source, and cs = 0 never reaches
    // the division. For cb = 0.75 and cs = 0.5 the result is 1 − 0.25 / 0.5 = 0.5.
    if (cb >= 1) return 1;
    if (cs <= 0) return 0;
    return 1 - std::min(1.0f, (1 - cb) / cs);
  } else if constexpr (M == kCGBlendModeHardLight) {
    return cs <= 0.5f ? cb * 2 * cs : separableAs<kCGBlendModeScreen>(cb, 2 * cs - 1);
  } else if constexpr (M == kCGBlendModeSoftLight) {
    if (cs <= 0.5f) return cb - (1 - 2 * cs) * cb * (1 - cb);
    // The polynomial replaces the square root for dark backdrops, where the root is too steep;
    // both give 0.5 at cb = 0.25, so the curve has no jump there.
    const float d = cb <= 0.25f ? ((16 * cb - 12) * cb + 4) * cb : std::sqrt(cb);
    return cb + (2 * cs - 1) * (d - cb);
  } else if constexpr (M == kCGBlendModeDifference) {
    return std::fabs(cb - cs);
  } else if constexpr (M == kCGBlendModeExclusion) {
    return cb + cs - 2 * cb * cs;
  } else {
    return cs;
  }
}

float separable(CGBlendMode mode, float cb, float cs) {
  switch (mode) {
    case kCGBlendModeMultiply: return separableAs<kCGBlendModeMultiply>(cb, cs);
    case kCGBlendModeScreen: return separableAs<kCGBlendModeScreen>(cb, cs);
    case kCGBlendModeOverlay: return separableAs<kCGBlendModeOverlay>(cb, cs);
    case kCGBlendModeDarken: return separableAs<kCGBlendModeDarken>(cb, cs);
    case kCGBlendModeLighten: return separableAs<kCGBlendModeLighten>(cb, cs);
    case kCGBlendModeColorDodge: return separableAs<kCGBlendModeColorDodge>(cb, cs);
    case kCGBlendModeColorBurn: return separableAs<kCGBlendModeColorBurn>(cb, cs);
    case kCGBlendModeHardLight: return separableAs<kCGBlendModeHardLight>(cb, cs);
    case kCGBlendModeSoftLight: return separableAs<kCGBlendModeSoftLight>(cb, cs);
    case kCGBlendModeDifference: return separableAs<kCGBlendModeDifference>(cb, cs);
    case kCGBlendModeExclusion: return separableAs<kCGBlendModeExclusion>(cb, cs);
    default: return cs;
  }
}

float lum(const float c[3]) { return 0.3f * c[0] + 0.59f * c[1] + 0.11f * c[2]; }

// Pulls the channels towards the luminosity l until they fit 0 to 1, which leaves l itself
// unchanged. l, n and x are taken before the loop because the loop overwrites c. After setLum has
// shifted a colour that lay within 0 to 1, its channels still span at most 1, so at most one of
// the two corrections applies.
void clipColor(float c[3]) {
  const float l = lum(c);
  const float n = std::min({c[0], c[1], c[2]});
  const float x = std::max({c[0], c[1], c[2]});
  for (int i = 0; i < 3; ++i) {
    if (n < 0 && l - n > 0) c[i] = l + (c[i] - l) * l / (l - n);
    if (x > 1 && x - l > 0) c[i] = l + (c[i] - l) * (1 - l) / (x - l);
  }
}

void setLum(const float c[3], float l, float out[3]) {
  const float d = l - lum(c);
  for (int i = 0; i < 3; ++i) out[i] = c[i] + d;
  clipColor(out);
}

float sat(const float c[3]) { return std::max({c[0], c[1], c[2]}) - std::min({c[0], c[1], c[2]}); }

void setSat(const float c[3], float s, float out[3]) {
  int maxI = 0, minI = 0;
  for (int i = 1; i < 3; ++i) {
    if (c[i] > c[maxI]) maxI = i;
    if (c[i] < c[minI]) minI = i;
  }
  // The same index for both means that all three channels are equal: a grey has no saturation to
  // stretch, and the range below would be 0.
  if (maxI == minI) {
    out[0] = out[1] = out[2] = 0;
    return;
  }
  // The indices add up to 3, so the remaining one is the middle channel; this needs maxI and minI
  // to differ. With s = 0.4, (0.2, 0.6, 1) becomes (0, 0.2, 0.4).
  const int midI = 3 - maxI - minI;
  const float range = c[maxI] - c[minI];
  out[midI] = (c[midI] - c[minI]) * s / range;
  out[maxI] = s;
  out[minI] = 0;
}

// Chooses the shares of source (fa) and destination (fb) and applies them to alpha as to colour. A
// mode not listed gets 0 for both and so clears the pixel, which is why callers test isPorterDuff
// first.
Pixel porterDuff(CGBlendMode mode, const Pixel& s, const Pixel& d) {
  float fa = 0, fb = 0;
  switch (mode) {
    case kCGBlendModeCopy:
      fa = 1;
      fb = 0;
      break;
    case kCGBlendModeSourceIn:
      fa = d.a;
      fb = 0;
      break;
    case kCGBlendModeSourceOut:
      fa = 1 - d.a;
      fb = 0;
      break;
    case kCGBlendModeSourceAtop:
      fa = d.a;
      fb = 1 - s.a;
      break;
    case kCGBlendModeDestinationOver:
      fa = 1 - d.a;
      fb = 1;
      break;
    case kCGBlendModeDestinationIn:
      fa = 0;
      fb = s.a;
      break;
    case kCGBlendModeDestinationOut:
      fa = 0;
      fb = 1 - s.a;
      break;
    case kCGBlendModeDestinationAtop:
      fa = 1 - d.a;
      fb = s.a;
      break;
    case kCGBlendModeXOR:
      fa = 1 - d.a;
      fb = 1 - s.a;
      break;
    default: break;  // clear
  }
  return Pixel{fa * s.r + fb * d.r, fa * s.g + fb * d.g, fa * s.b + fb * d.b, fa * s.a + fb * d.a};
}

// Zero alpha gives 0 instead of a division by zero, and the clamp holds colours larger than their
// alpha to 1, so the blend functions get values from 0 to 1.
float unpremultiplied(float c, float a) { return a > 0 ? std::clamp(c / a, 0.0f, 1.0f) : 0; }

// The PDF formula around a blend function `mix(cb, cs, out)`.
template <typename Mix>
Pixel pdfBlendWith(const Pixel& s, const Pixel& d, const Mix& mix) {
  // Weight of the area where both pixels are present. If either alpha is 0 the mixed colour drops
  // out and the other pixel passes through unchanged. Multiply of a source 0.25 with alpha 0.5
  // onto an opaque 0.5 gives 0 + 0.5 × 0.5 + 0.5 × 0.25 = 0.375.
  const float both = s.a * d.a;
  const float cs[3] = {unpremultiplied(s.r, s.a), unpremultiplied(s.g, s.a), unpremultiplied(s.b, s.a)};
  const float cb[3] = {unpremultiplied(d.r, d.a), unpremultiplied(d.g, d.a), unpremultiplied(d.b, d.a)};
  float mixed[3];
  mix(cb, cs, mixed);
  const float keepS = 1 - d.a, keepD = 1 - s.a;
  return Pixel{s.r * keepS + d.r * keepD + both * mixed[0], s.g * keepS + d.g * keepD + both * mixed[1],
               s.b * keepS + d.b * keepD + both * mixed[2], s.a + d.a * keepD};
}

Pixel pdfBlend(CGBlendMode mode, const Pixel& s, const Pixel& d) {
  return pdfBlendWith(s, d, [mode](const float* cb, const float* cs, float* out) { blendColor(mode, cb, cs, out); });
}

// Reads both pixels into values before writing, so the destination can be updated in place. Both
// arrays advance by four floats per pixel, and the source is left alone.
template <CGBlendMode M>
void separableRun(const float* source, float* destination, size_t count) {
  const auto mix = [](const float* cb, const float* cs, float* out) {
    for (int i = 0; i < 3; ++i) out[i] = separableAs<M>(cb[i], cs[i]);
  };
  for (size_t i = 0; i < count; ++i, source += 4, destination += 4) {
    const Pixel made = pdfBlendWith(Pixel{source[0], source[1], source[2], source[3]},
                                    Pixel{destination[0], destination[1], destination[2], destination[3]}, mix);
    destination[0] = made.r;
    destination[1] = made.g;
    destination[2] = made.b;
    destination[3] = made.a;
  }
}

}  // namespace

CGBlendMode modeOf(int32_t number) {
  return number >= 0 && number <= kCGBlendModePlusLighter ? CGBlendMode(number) : kCGBlendModeNormal;
}

// Depends on the operators being numbered without gaps from clear to XOR; a mode inserted between
// them would be treated as one.
bool isPorterDuff(CGBlendMode mode) { return mode >= kCGBlendModeClear && mode <= kCGBlendModeXOR; }

void blendColor(CGBlendMode mode, const float cb[3], const float cs[3], float out[3]) {
  switch (mode) {
    case kCGBlendModeHue: {
      float t[3];
      // Hue takes the source's hue with the backdrop's saturation and luminosity. Saturation has
      // to be set first, since setSat moves the luminosity and setLum then restores it.
      setSat(cs, sat(cb), t);
      setLum(t, lum(cb), out);
      return;
    }
    case kCGBlendModeSaturation: {
      float t[3];
      setSat(cb, sat(cs), t);
      setLum(t, lum(cb), out);
      return;
    }
    case kCGBlendModeColor: setLum(cs, lum(cb), out); return;
    case kCGBlendModeLuminosity: setLum(cb, lum(cs), out); return;
    default:
      for (int i = 0; i < 3; ++i) out[i] = separable(mode, cb[i], cs[i]);
  }
}

Pixel composite(CGBlendMode mode, const Pixel& s, const Pixel& d) {
  switch (mode) {
    case kCGBlendModeNormal: {
      // With B = Cs the PDF formula shrinks to this, so no alpha needs dividing out.
      const float keep = 1 - s.a;
      return Pixel{s.r + d.r * keep, s.g + d.g * keep, s.b + d.b * keep, s.a + d.a * keep};
    }
    case kCGBlendModePlusLighter:
      return Pixel{std::min(1.0f, s.r + d.r), std::min(1.0f, s.g + d.g), std::min(1.0f, s.b + d.b),
                   std::min(1.0f, s.a + d.a)};
    case kCGBlendModePlusDarker: {
      // The alpha is the union of the two and stays within 0 to 1 without a clamp: 0.5 and 0.5
      // give 0.75.
      const float both = s.a * d.a;
      return Pixel{std::max(0.0f, s.r + d.r - both), std::max(0.0f, s.g + d.g - both), std::max(0.0f, s.b + d.b - both),
                   s.a + d.a - both};
    }
    default:
      if (isPorterDuff(mode)) return porterDuff(mode, s, d);
      return pdfBlend(mode, s, d);
  }
}

Pixel compositeCovered(CGBlendMode mode, const Pixel& s, const Pixel& d, float k) {
  // Must come before the division by k further down.
  if (k <= 0) return d;
  if (!isPorterDuff(mode)) return composite(mode, s, d);
  if (k >= 1) return porterDuff(mode, s, d);
  // The source already carries the coverage, so it is divided out, the operator is applied at full
  // strength and the result is faded against the destination. Copying a source of alpha 0.25 at k
  // = 0.5 onto an opaque pixel gives 0.5 × 0.5 + 1 × 0.5 = 0.75; applied directly it would leave
  // 0.25 and cut a soft edge into the backdrop.
  const float inv = 1 / k;
  const Pixel whole = porterDuff(mode, Pixel{s.r * inv, s.g * inv, s.b * inv, std::min(1.0f, s.a * inv)}, d);
  const float keep = 1 - k;
  return Pixel{whole.r * k + d.r * keep, whole.g * k + d.g * keep, whole.b * k + d.b * keep, whole.a * k + d.a * keep};
}

void compositeRun(CGBlendMode mode, const float* source, float* destination, size_t count) {
  switch (mode) {
    case kCGBlendModeMultiply: return separableRun<kCGBlendModeMultiply>(source, destination, count);
    case kCGBlendModeScreen: return separableRun<kCGBlendModeScreen>(source, destination, count);
    case kCGBlendModeOverlay: return separableRun<kCGBlendModeOverlay>(source, destination, count);
    case kCGBlendModeDarken: return separableRun<kCGBlendModeDarken>(source, destination, count);
    case kCGBlendModeLighten: return separableRun<kCGBlendModeLighten>(source, destination, count);
    case kCGBlendModeColorDodge: return separableRun<kCGBlendModeColorDodge>(source, destination, count);
    case kCGBlendModeColorBurn: return separableRun<kCGBlendModeColorBurn>(source, destination, count);
    case kCGBlendModeSoftLight: return separableRun<kCGBlendModeSoftLight>(source, destination, count);
    case kCGBlendModeHardLight: return separableRun<kCGBlendModeHardLight>(source, destination, count);
    case kCGBlendModeDifference: return separableRun<kCGBlendModeDifference>(source, destination, count);
    case kCGBlendModeExclusion: return separableRun<kCGBlendModeExclusion>(source, destination, count);
    default: break;
  }
  // The remaining modes go through composite, which picks the formula for each pixel. There is no
  // coverage here, so a Porter-Duff operator acts on the whole run: copy, for one, erases the
  // destination under transparent source pixels.
  for (size_t i = 0; i < count; ++i, source += 4, destination += 4) {
    const Pixel made = composite(mode, Pixel{source[0], source[1], source[2], source[3]},
                                 Pixel{destination[0], destination[1], destination[2], destination[3]});
    destination[0] = made.r;
    destination[1] = made.g;
    destination[2] = made.b;
    destination[3] = made.a;
  }
}

}  // namespace blend
}  // namespace coregraphics
