#pragma once
// The four stacking-order commands of the Edit > Arrange menu, in the order
// of the inspector's arrange segments: the menu item's name, its text, the
// name of its picture among the application's images, and the move code
// the page's moveSelectedElement takes. The menu bar reads the texts and
// pictures from here as the inspector does, so both show the same.
#include <array>
#include <cstdint>

namespace pageLayout {

struct arrangeCommand {
  const char* menuItemName;
  const char* text;
  const char* imageName;
  int32_t moveCode;
};

// Send to the back, send backwards, bring forwards, bring to the front.
const std::array<arrangeCommand, 4>& arrangeCommands();

}  // namespace pageLayout
