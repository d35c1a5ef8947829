#include "platform/coregraphics/CGBlendMode.h"

#include <algorithm>
#include <cmath>

namespace coregraphics {
namespace blend {

namespace {

float separable(CGBlendMode mode, float cb, float cs) {
  switch (mode) {
    case kCGBlendModeMultiply: return cb * cs;
    case kCGBlendModeScreen: return cb + cs - cb * cs;
    case kCGBlendModeOverlay: return separable(kCGBlendModeHardLight, cs, cb);
    case kCGBlendModeDarken: return std::min(cb, cs);
    case kCGBlendModeLighten: return std::max(cb, cs);
    case kCGBlendModeColorDodge:
      if (cb <= 0) return 0;
      if (cs >= 1) return 1;
      return std::min(1.0f, cb / (1 - cs));
    case kCGBlendModeColorBurn:
      if (cb >= 1) return 1;
      if (cs <= 0) return 0;
      return 1 - std::min(1.0f, (1 - cb) / cs);
    case kCGBlendModeHardLight: return cs <= 0.5f ? cb * 2 * cs : separable(kCGBlendModeScreen, cb, 2 * cs - 1);
    case kCGBlendModeSoftLight: {
      if (cs <= 0.5f) return cb - (1 - 2 * cs) * cb * (1 - cb);
      const float d = cb <= 0.25f ? ((16 * cb - 12) * cb + 4) * cb : std::sqrt(cb);
      return cb + (2 * cs - 1) * (d - cb);
    }
    case kCGBlendModeDifference: return std::fabs(cb - cs);
    case kCGBlendModeExclusion: return cb + cs - 2 * cb * cs;
    default: return cs;
  }
}

float lum(const float c[3]) { return 0.3f * c[0] + 0.59f * c[1] + 0.11f * c[2]; }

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
  if (maxI == minI) {
    out[0] = out[1] = out[2] = 0;
    return;
  }
  const int midI = 3 - maxI - minI;
  const float range = c[maxI] - c[minI];
  out[midI] = (c[midI] - c[minI]) * s / range;
  out[maxI] = s;
  out[minI] = 0;
}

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

float unpremultiplied(float c, float a) { return a > 0 ? std::clamp(c / a, 0.0f, 1.0f) : 0; }

Pixel pdfBlend(CGBlendMode mode, const Pixel& s, const Pixel& d) {
  const float both = s.a * d.a;
  const float cs[3] = {unpremultiplied(s.r, s.a), unpremultiplied(s.g, s.a), unpremultiplied(s.b, s.a)};
  const float cb[3] = {unpremultiplied(d.r, d.a), unpremultiplied(d.g, d.a), unpremultiplied(d.b, d.a)};
  float mixed[3];
  blendColor(mode, cb, cs, mixed);
  const float keepS = 1 - d.a, keepD = 1 - s.a;
  return Pixel{s.r * keepS + d.r * keepD + both * mixed[0], s.g * keepS + d.g * keepD + both * mixed[1],
               s.b * keepS + d.b * keepD + both * mixed[2], s.a + d.a * keepD};
}

}  // namespace

CGBlendMode modeOf(int32_t number) {
  return number >= 0 && number <= kCGBlendModePlusLighter ? CGBlendMode(number) : kCGBlendModeNormal;
}

bool isPorterDuff(CGBlendMode mode) { return mode >= kCGBlendModeClear && mode <= kCGBlendModeXOR; }

void blendColor(CGBlendMode mode, const float cb[3], const float cs[3], float out[3]) {
  switch (mode) {
    case kCGBlendModeHue: {
      float t[3];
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
      const float keep = 1 - s.a;
      return Pixel{s.r + d.r * keep, s.g + d.g * keep, s.b + d.b * keep, s.a + d.a * keep};
    }
    case kCGBlendModePlusLighter:
      return Pixel{std::min(1.0f, s.r + d.r), std::min(1.0f, s.g + d.g), std::min(1.0f, s.b + d.b),
                   std::min(1.0f, s.a + d.a)};
    case kCGBlendModePlusDarker: {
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
  if (k <= 0) return d;
  if (!isPorterDuff(mode)) return composite(mode, s, d);
  if (k >= 1) return porterDuff(mode, s, d);
  const float inv = 1 / k;
  const Pixel whole = porterDuff(mode, Pixel{s.r * inv, s.g * inv, s.b * inv, std::min(1.0f, s.a * inv)}, d);
  const float keep = 1 - k;
  return Pixel{whole.r * k + d.r * keep, whole.g * k + d.g * keep, whole.b * k + d.b * keep, whole.a * k + d.a * keep};
}

}  // namespace blend
}  // namespace coregraphics
