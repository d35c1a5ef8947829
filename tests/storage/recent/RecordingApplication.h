#pragma once
// The framework application of the recent-items tests: it records the
// documents handed to it instead of opening them.
#include <string>
#include <vector>

#include "platform/framework/ui/Application.h"

class RecordingApplication : public framework::ui::Application {
 public:
  using Application::Application;
  std::vector<std::string> opened;

 protected:
  void OpenDocument(const framework::FolderItemPtr& item) override { opened.push_back(item->nativePath()); }
};

RecordingApplication& recordingApplication();
