#pragma once
// The input state the framework reads "now" rather than from an event:
// whether a mouse button is held, which modifier keys are down at this
// moment, and the tick count. One replaceable provider answers all three.
// framework::ui::Application installs one over the window system while it
// lives; tests install their own. Code below the interface asks here and
// never reaches the window system itself. Without an installed provider
// the base provider answers: no button, no key, and ticks of its own clock.
// Main thread only, like the rest of the framework.
#include <cstdint>
#include <memory>

namespace framework {

// The modifier keys held at one moment, each reported as itself: option is
// the Alt key alone, control the Ctrl key.
struct KeysDown {
  bool shift = false;
  bool option = false;
  bool control = false;
};

class InputProvider {
 public:
  // The first count ticks() answers, so that a count taken at start-up is
  // never within a double-click interval of a stored 0.
  static constexpr uint32_t kFirstTick = 1u << 20;

  // Starts the provider's tick clock.
  InputProvider();
  virtual ~InputProvider() = default;

  // True while a mouse button is held down; the base answers false.
  virtual bool mouseButtonDown() const { return false; }
  // The modifier keys held now; the base answers none.
  virtual KeysDown keysDown() const { return {}; }
  // Sixtieths of a second since the provider was made (the monotonic clock
  // × 60, truncated) plus kFirstTick, as a 32-bit count that wraps.
  // Compare two counts through ticksBetween.
  virtual int32_t ticks() const;

 private:
  int64_t startNanoseconds_;
};

using InputProviderPtr = std::shared_ptr<InputProvider>;

// The installed provider, or the base one when none is installed.
const InputProvider& inputState();
// Installs a provider (nil puts the base one back); answers the previous
// one (nil when the base one was in place).
InputProviderPtr setInputProvider(InputProviderPtr provider);

// Installs a provider for the scope and puts the previous one back after.
class ScopedInputProvider {
 public:
  explicit ScopedInputProvider(InputProviderPtr provider);
  ~ScopedInputProvider();
  ScopedInputProvider(const ScopedInputProvider&) = delete;
  ScopedInputProvider& operator=(const ScopedInputProvider&) = delete;

 private:
  InputProviderPtr previous_;
};

// Short forms over inputState().
bool mouseButtonDown();
int32_t Ticks();
bool shiftKeyDown();
// Alt alone.
bool optionKeyDown();
bool controlKeyDown();

// later − earlier of two tick counts: the difference wraps and then reads
// as a signed 32-bit count, so it stays right across the counter's wrap.
int32_t ticksBetween(int32_t earlier, int32_t later);

}  // namespace framework
