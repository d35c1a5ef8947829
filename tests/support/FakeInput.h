#pragma once
// An input provider whose answers the test sets, installed while it lives:
// the mouse button, the modifier keys and the tick count.
#include <cstdint>
#include <memory>

#include "platform/framework/InputState.h"

namespace testing_support {

class FakeInput {
 public:
  struct State {
    bool button = false;
    framework::KeysDown keys;
    int32_t ticks = int32_t(framework::InputProvider::kFirstTick);
  };

  FakeInput() : state_(std::make_shared<State>()), scope_(std::make_shared<Provider>(state_)) {}

  State& operator*() { return *state_; }
  State* operator->() { return state_.get(); }

  // Lets the given number of sixtieths pass.
  void advance(int32_t sixtieths) { state_->ticks = int32_t(uint32_t(state_->ticks) + uint32_t(sixtieths)); }

 private:
  class Provider : public framework::InputProvider {
   public:
    explicit Provider(std::shared_ptr<State> state) : state_(std::move(state)) {}
    bool mouseButtonDown() const override { return state_->button; }
    framework::KeysDown keysDown() const override { return state_->keys; }
    int32_t ticks() const override { return state_->ticks; }

   private:
    std::shared_ptr<State> state_;
  };

  std::shared_ptr<State> state_;
  framework::ScopedInputProvider scope_;
};

}  // namespace testing_support
