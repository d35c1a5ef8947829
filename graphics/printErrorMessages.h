#pragma once
// The program-wide collector of problems that do not stop drawing or
// loading (an image that cannot be loaded, a photo effect that fails, a
// balloon outline that cannot be built). Whoever meets one posts it and
// goes on; a caller that brackets a piece of work clears the list first
// and can afterwards ask whether problems were met and show their report
// (the drawing layer shows nothing itself).
//
// Main thread, or a cooperative thread that never runs beside it; nothing
// is locked.
#include <string>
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
// "Some errors occured while Printing." and then one line per entry, in
// order, each line ended by a line break: the text of the message box the
// caller shows. The list is left as it is.
std::string report();

}  // namespace printErrorMessages
