#pragma once
// The program-wide collector of problems that do not stop drawing or
// loading (an image that cannot be loaded, a photo effect that fails, a
// balloon outline that cannot be built). Whoever meets one posts it and
// goes on; a caller that brackets a piece of work clears the list first
// and can afterwards ask whether problems were met and show them.
//
// Main thread, or a cooperative thread that never runs beside it; nothing
// is locked.
#include <vector>

#include "platform/framework/String.h"

namespace printErrorMessages {

// Logs "<source> <text>" and appends "<source>:<text>" to the list (no
// blank around the colon). Repeats are kept; the list has no limit.
void postMessage(const framework::String& source, const framework::String& text);
// Empties the list.
void clearMessages();
// True when the list holds at least one entry.
bool hasMessages();
// The entries in the order posted.
const std::vector<framework::String>& messages();
// Shows "Some errors occured while Printing." and then one line per entry,
// in order, each line ended by a line break, in the framework's plain
// message box. The list is left as it is.
void displayMessagesInADialog();

}  // namespace printErrorMessages
