#pragma once
// What rendering Core Image graphs shares: bands of rows on all cores and
// the conversions between 8-bit sRGB and premultiplied linear light.
#include <QImage>
#include <cstdint>
#include <functional>
#include <vector>

namespace coreimage {

// Runs rows(first, end) over [0, height) in bands, one per core, and waits.
void parallelRows(int height, const std::function<void(int first, int end)>& rows);

float linearFromSRGB(uint8_t sample);
uint8_t sRGBFromLinear(float value);

// Premultiplied linear pixels (four floats each, rows from the top) as
// 8-bit sRGB, premultiplied (QImage::Format_RGBA8888_Premultiplied); a
// null image when it cannot be held.
QImage toPremultipliedSRGB(const std::vector<float>& pixels, int width, int height);

}  // namespace coreimage
