/*
 * Answers reads of the current mouse, modifier and tick state through one replaceable provider
 * held in a static pointer. The free functions ask inputState() anew on each call, so a provider
 * installed later takes effect at once.
 */
#include "platform/framework/InputState.h"

#include <time.h>

#include <utility>

namespace framework {

namespace {

int64_t monotonicNanoseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return int64_t(now.tv_sec) * 1000000000 + now.tv_nsec;
}

InputProviderPtr& installedProvider() {
  static InputProviderPtr provider;
  return provider;
}

const InputProvider& baseProvider() {
  static const InputProvider provider;
  return provider;
}

}  // namespace

InputProvider::InputProvider() : startNanoseconds_(monotonicNanoseconds()) {}

int32_t InputProvider::ticks() const {
  const int64_t elapsed = monotonicNanoseconds() - startNanoseconds_;
  // Sixtieths, truncated; the 64-bit product cannot overflow within a run.
  const uint64_t sixtieths = uint64_t(elapsed) * 60 / 1000000000;
  // After 2.5 s this gives 1048576 + 150 = 1048726; the cast keeps the low 32 bits.
  return int32_t(uint32_t(kFirstTick + sixtieths));
}

const InputProvider& inputState() {
  const InputProviderPtr& provider = installedProvider();
  return provider ? *provider : baseProvider();
}

InputProviderPtr setInputProvider(InputProviderPtr provider) {
  return std::exchange(installedProvider(), std::move(provider));
}

ScopedInputProvider::ScopedInputProvider(InputProviderPtr provider)
    : previous_(setInputProvider(std::move(provider))) {}

// Nested scopes must end in reverse order to restore the right provider.
ScopedInputProvider::~ScopedInputProvider() { setInputProvider(std::move(previous_)); }

bool mouseButtonDown() { return inputState().mouseButtonDown(); }
int32_t Ticks() { return inputState().ticks(); }
bool shiftKeyDown() { return inputState().keysDown().shift; }
bool optionKeyDown() { return inputState().keysDown().option; }
bool controlKeyDown() { return inputState().keysDown().control; }

// Unsigned subtraction wraps where signed would overflow: from 2147483647 to -2147483648 is 1.
int32_t ticksBetween(int32_t earlier, int32_t later) { return int32_t(uint32_t(later) - uint32_t(earlier)); }

}  // namespace framework
