#pragma once
// The application object of the interface tests: a framework application
// that records its events. It is made by this folder's own main().
#include <functional>
#include <string>
#include <vector>

#include "platform/framework/ui/Application.h"

// A document named on the command line, as one handed over at launch.
constexpr const char* kLaunchDocument = "handed-over-at-launch.cards";

class TestApplication : public framework::ui::Application {
 public:
  using Application::Application;
  static TestApplication& get() { return *static_cast<TestApplication*>(instance()); }

  // Forgets what was recorded (tests share the one application object).
  void clearRecord() {
    opened = closed = 0;
    documents.clear();
    onOpen = nullptr;
  }

  int opened = 0;
  int closed = 0;
  std::vector<std::string> documents;
  std::function<void()> onOpen;

 protected:
  void Open() override {
    ++opened;
    if (onOpen) onOpen();
  }
  void OpenDocument(const framework::FolderItemPtr& item) override { documents.push_back(item->nativePath()); }
  void Close() override { ++closed; }
};
