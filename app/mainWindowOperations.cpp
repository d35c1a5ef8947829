// The operations of the window that later work fills: printing. Until
// then it does nothing.
#include "app/mainWindow.h"

namespace mainWindow {

void mainWindow::printCard(bool) {}

}  // namespace mainWindow
