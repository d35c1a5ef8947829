#pragma once
// The main window's view-settings file, "viewSettings.json" in the data
// folder: one compact JSON object with "document" (the open card's package
// as a "file:" URL, only when it has one) and then "displayMode". Readers
// look members up by name and ignore the rest.
#include <cstdint>
#include <optional>

#include "platform/framework/FolderItem.h"

namespace mainWindow {

struct viewSettings {
  // The remembered package; nil when absent or no "file:" URL.
  framework::FolderItemPtr document;
  // 0 when absent; numbers are truncated to a 32-bit integer.
  int32_t displayMode = 0;
};

// The settings item; nil without a data folder.
framework::FolderItemPtr viewSettingsFile();

// Nothing when the file does not exist; the defaults for a file that is
// unreadable, no JSON object or a folder; else what it holds.
std::optional<viewSettings> readViewSettings(const framework::FolderItemPtr& file);

// Replaces the file: "document" = the package's URL when there is one, then
// "displayMode"; false when it could not be written.
bool writeViewSettings(const framework::FolderItemPtr& file, const framework::FolderItemPtr& document,
                       int32_t displayMode);

}  // namespace mainWindow
