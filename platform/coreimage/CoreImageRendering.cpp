/*
 * Converts between 8-bit sRGB and linear light and spreads rows over workers. Decoding is a lookup
 * of 256 entries; encoding looks in a fine table and falls back on the exact formula where the
 * table leaves a doubt. toPremultipliedSRGB splits an image with parallelRows and hands each band
 * to toPremultipliedSRGBRows, which shares only the read-only table with the other bands.
 */
#include "platform/coreimage/CoreImageRendering.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <thread>

#include "platform/framework/ParallelFor.h"

namespace coreimage {

namespace {

// Atomic, since it may be set while another thread starts a render.
std::atomic<int> workerSetting{0};

const std::array<float, 256>& linearTable() {
  static const std::array<float, 256> table = [] {
    std::array<float, 256> values{};
    for (int i = 0; i < 256; ++i) {
      const double c = i / 255.0;
      // The straight piece of the curve covers bytes 0 to 10: 10 / 255 is 0.0392, 11 / 255 already
      // 0.0431.
      values[size_t(i)] = float(c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4));
    }
    return values;
  }();
  return table;
}

double encodedFromLinear(double c) { return c <= 0.0031308 ? c * 12.92 : 1.055 * std::pow(c, 1.0 / 2.4) - 0.055; }

// sRGB bytes of linear values on a fine grid; the exact conversion decides
// between the two bytes a grid step can straddle.
constexpr int kEncodeSteps = 1 << 16;
const std::vector<uint8_t>& encodeTable() {
  static const std::vector<uint8_t> table = [] {
    // One entry more than there are steps: a value just below 1 falls in step 65535, and encoded()
    // also reads the entry after it.
    std::vector<uint8_t> values(kEncodeSteps + 1);
    for (int i = 0; i <= kEncodeSteps; ++i)
      values[size_t(i)] = uint8_t(std::lround(encodedFromLinear(double(i) / kEncodeSteps) * 255.0));
    return values;
  }();
  return table;
}

inline uint8_t encoded(const std::vector<uint8_t>& table, float value) {
  // Written as a negation so that NaN gives 0 too, and never reaches the table index.
  if (!(value > 0)) return 0;
  if (value >= 1) return 255;
  const double scaled = double(value) * kEncodeSteps;
  const int at = int(scaled);
  const uint8_t low = table[size_t(at)], high = table[size_t(at + 1)];
  // The curve only rises, so equal bytes at both ends of a step hold for everything between them.
  if (low == high) return low;
  return uint8_t(std::lround(encodedFromLinear(double(value)) * 255.0));
}

}  // namespace

void setRenderWorkers(int count) { workerSetting = std::max(0, count); }

int renderWorkers() {
  const int set = workerSetting;
  // hardware_concurrency() may return 0 when the count is unknown, hence the floor of 1.
  return set > 0 ? set : int(std::max(1u, std::thread::hardware_concurrency()));
}

void parallelRows(int height, const std::function<void(int first, int end)>& rows) {
  const int bandRows = 16;
  framework::parallelFor(height, bandRows, renderWorkers(), rows);
}

float linearFromSRGB(uint8_t sample) { return linearTable()[sample]; }

uint8_t sRGBFromLinear(float value) { return encoded(encodeTable(), value); }

void toPremultipliedSRGBRows(const float* in, int width, int rows, uint8_t* out, size_t bytesPerLine) {
  const std::vector<uint8_t>& table = encodeTable();
  for (int y = 0; y < rows; ++y) {
    uint8_t* row = out + size_t(y) * bytesPerLine;
    for (int x = 0; x < width; ++x, in += 4, row += 4) {
      const float alpha = std::clamp(in[3], 0.0f, 1.0f);
      if (alpha == 1.0f) {  // x / 1 and (s × 255 + 127) / 255 change nothing
        for (int c = 0; c < 3; ++c) row[c] = encoded(table, in[c]);
        row[3] = 255;
        continue;
      }
      const uint8_t a = uint8_t(std::lround(alpha * 255.0f));
      for (int c = 0; c < 3; ++c) {
        // The colour must be divided by alpha before encoding, as the curve is not linear. Linear
        // 0.5 at alpha 0.5 is straight 1, byte 255; times a = 128 it becomes (255 × 128 + 127) /
        // 255 = 128. Encoding 0.5 directly would give 188. Alpha 0 gives black and avoids the
        // division.
        const uint8_t straight = alpha > 0 ? encoded(table, in[c] / alpha) : 0;
        row[c] = uint8_t((unsigned(straight) * a + 127) / 255);
      }
      row[3] = a;
    }
  }
}

QImage toPremultipliedSRGB(const std::vector<float>& pixels, int width, int height) {
  QImage out(width, height, QImage::Format_RGBA8888_Premultiplied);
  // Too few floats for the size also gives a null image, so the bands never read past the end of
  // `pixels`.
  if (out.isNull() || pixels.size() < size_t(width) * size_t(height) * 4) return QImage();
  uint8_t* bits = out.bits();  // the workers write their own rows
  const auto bytesPerLine = size_t(out.bytesPerLine());
  parallelRows(height, [&](int first, int end) {
    toPremultipliedSRGBRows(pixels.data() + size_t(first) * size_t(width) * 4, width, end - first,
                            bits + size_t(first) * bytesPerLine, bytesPerLine);
  });
  return out;
}

}  // namespace coreimage
