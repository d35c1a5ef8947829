/*
 * Supplies a constant table that is built on the first call and returned by reference from then
 * on, each row tying a menu item's labels to a move code defined by page.
 */
#include "editor/arrangeCommands.h"

#include "model/page.h"

namespace pageLayout {

const std::array<arrangeCommand, 4>& arrangeCommands() {
  static const std::array<arrangeCommand, 4> commands = {{
      {"elementMovetoBack", "Send to the back of the page", "cmd_OrderBack", page::kMoveToBack},
      {"elementMoveBackwards", "Send backwards", "cmd_OrderBackward", page::kMoveBackwards},
      {"elementmoveForwards", "Bring forwards", "cmd_OrderForward", page::kMoveForwards},
      {"elementMovetoFront", "Bring to the front of the page", "cmd_OrderFront", page::kMoveToFront},
  }};
  return commands;
}

}  // namespace pageLayout
