#include "platform/framework/Random.h"

#include <cstdint>
#include <random>
#include <utility>

namespace framework {

namespace {

// 53 random bits scaled into [0, 1): every result is a multiple of 2^-53
// below 1, so 1.0 itself never comes out.
double generatorNumber() {
  static std::mt19937_64 generator{std::random_device{}()};
  return double(generator() >> 11) * 0x1.0p-53;
}

RandomSource& currentSource() {
  static RandomSource source;
  return source;
}

}  // namespace

double randomNumber() {
  const RandomSource& source = currentSource();
  return source ? source() : generatorNumber();
}

ScopedRandomSource::ScopedRandomSource(RandomSource source)
    : previous_(std::exchange(currentSource(), std::move(source))) {}

ScopedRandomSource::~ScopedRandomSource() { currentSource() = std::move(previous_); }

}  // namespace framework
