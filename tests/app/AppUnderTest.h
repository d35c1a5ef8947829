#pragma once
// The program's application object, with its open event reachable by tests.
#include "app/App.h"

class AppUnderTest : public App {
 public:
  using App::App;
  static AppUnderTest& get() { return *static_cast<AppUnderTest*>(instance()); }
  void raiseOpen() { Open(); }
};
