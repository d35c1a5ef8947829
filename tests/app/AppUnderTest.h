#pragma once
// The program's application object, with its events reachable by tests and
// the work that start-up begins in the background recorded instead.
#include <string>
#include <vector>

#include "app/App.h"

class AppUnderTest : public App {
 public:
  using App::App;
  static AppUnderTest& get() { return *static_cast<AppUnderTest*>(instance()); }
  void raiseOpen() { Open(); }
  void raiseActivate() { Activate(); }
  void raiseEnableMenuItems() { EnableMenuItems(); }
  void raiseOpenDocument(const framework::FolderItemPtr& item) { OpenDocument(item); }

  // "news", "sign-up" and "update" in the order start-up began them.
  std::vector<std::string> started;

 protected:
  void offerSubscriptionSilently() override { started.push_back("sign-up"); }
  void startNewsCheck() override { started.push_back("news"); }
  void startUpdateCheck() override { started.push_back("update"); }
};
