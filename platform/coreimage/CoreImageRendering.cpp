#include "platform/coreimage/CoreImageRendering.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <thread>

namespace coreimage {

namespace {

const std::array<float, 256>& linearTable() {
  static const std::array<float, 256> table = [] {
    std::array<float, 256> values{};
    for (int i = 0; i < 256; ++i) {
      const double c = i / 255.0;
      values[size_t(i)] = float(c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4));
    }
    return values;
  }();
  return table;
}

}  // namespace

void parallelRows(int height, const std::function<void(int first, int end)>& rows) {
  if (height <= 0) return;
  const int cores = int(std::max(1u, std::thread::hardware_concurrency()));
  const int bands = std::min(cores, std::max(1, height / 16));
  if (bands == 1) {
    rows(0, height);
    return;
  }
  std::vector<std::thread> workers;
  for (int band = 0; band < bands; ++band) {
    const int first = int(int64_t(height) * band / bands), end = int(int64_t(height) * (band + 1) / bands);
    workers.emplace_back([&rows, first, end] { rows(first, end); });
  }
  for (std::thread& worker : workers) worker.join();
}

float linearFromSRGB(uint8_t sample) { return linearTable()[sample]; }

uint8_t sRGBFromLinear(float value) {
  const double c = std::clamp(double(value), 0.0, 1.0);
  const double encoded = c <= 0.0031308 ? c * 12.92 : 1.055 * std::pow(c, 1.0 / 2.4) - 0.055;
  return uint8_t(std::lround(encoded * 255.0));
}

QImage toPremultipliedSRGB(const std::vector<float>& pixels, int width, int height) {
  QImage out(width, height, QImage::Format_RGBA8888_Premultiplied);
  if (out.isNull() || pixels.size() < size_t(width) * size_t(height) * 4) return QImage();
  parallelRows(height, [&](int first, int end) {
    for (int y = first; y < end; ++y) {
      uint8_t* row = out.scanLine(y);
      const float* in = pixels.data() + size_t(y) * size_t(width) * 4;
      for (int x = 0; x < width; ++x, in += 4, row += 4) {
        const float alpha = std::clamp(in[3], 0.0f, 1.0f);
        const uint8_t a = uint8_t(std::lround(alpha * 255.0f));
        for (int c = 0; c < 3; ++c) {
          const uint8_t straight = alpha > 0 ? sRGBFromLinear(in[c] / alpha) : 0;
          row[c] = uint8_t((unsigned(straight) * a + 127) / 255);
        }
        row[3] = a;
      }
    }
  });
  return out;
}

}  // namespace coreimage
