#pragma once
// The framework's uniform random number: a double r with 0 <= r < 1, from
// one std::mt19937_64 seeded once from std::random_device. Tests replace
// the source with ScopedRandomSource. Main thread only, like the rest of the
// framework.
#include <functional>

namespace framework {

using RandomSource = std::function<double()>;

// The next number of the current source.
double randomNumber();

// Replaces the source for the scope and puts the previous one back after.
class ScopedRandomSource {
 public:
  explicit ScopedRandomSource(RandomSource source);
  ~ScopedRandomSource();
  ScopedRandomSource(const ScopedRandomSource&) = delete;
  ScopedRandomSource& operator=(const ScopedRandomSource&) = delete;

 private:
  RandomSource previous_;
};

}  // namespace framework
