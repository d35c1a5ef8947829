#pragma once
// What rendering Core Image graphs shares: bands of rows on a pool of
// workers and the conversions between 8-bit sRGB and premultiplied linear
// light.
#include <QImage>
#include <cstdint>
#include <functional>
#include <vector>

namespace coreimage {

// Runs rows(first, end) over [0, height) in bands of a few rows, pulled by
// the workers (one per core unless setRenderWorkers says otherwise), and
// waits. An exception in a band stops the other workers from taking more
// and is raised here once all have stopped.
void parallelRows(int height, const std::function<void(int first, int end)>& rows);
// The number of workers renders use; 0 (the start) means one per core.
void setRenderWorkers(int count);
int renderWorkers();

float linearFromSRGB(uint8_t sample);
uint8_t sRGBFromLinear(float value);

// Premultiplied linear pixels (four floats each, rows from the top) as
// 8-bit sRGB, premultiplied (QImage::Format_RGBA8888_Premultiplied); a
// null image when it cannot be held.
QImage toPremultipliedSRGB(const std::vector<float>& pixels, int width, int height);
// The same conversion of `rows` rows of `width` pixels from `in` into the
// 8-bit rows starting at `out`, `bytesPerLine` apart.
void toPremultipliedSRGBRows(const float* in, int width, int rows, uint8_t* out, size_t bytesPerLine);

}  // namespace coreimage
