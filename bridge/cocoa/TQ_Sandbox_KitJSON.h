#pragma once
// JSON files of the program (the main window's view settings): a JSON item
// written to and read from a text file. Neither function raises; every
// failure is reported only by the result.
#include "platform/framework/FolderItem.h"
#include "platform/framework/JSONItem.h"

namespace TQ_Sandbox_Kit {

// Replaces `target` with the item's JSON text (compact: one line without
// blanks). The text goes into a temporary file in the target's folder that
// is renamed over the target, so a failure leaves the old file as it was.
// The item's own compact setting is the same afterwards. False for a nil
// item or target and for any failure.
bool writeToFile(const framework::JSONItemPtr& item, const framework::FolderItemPtr& target, bool compact);

// A new item from a JSON file read as UTF-8; empty or blank text gives an
// empty object. Nil for a nil item, a missing file, a folder, a read error,
// or text that is not valid UTF-8 JSON.
framework::JSONItemPtr JSONItemFromFile(const framework::FolderItemPtr& file);

}  // namespace TQ_Sandbox_Kit
