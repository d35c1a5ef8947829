// The operations of the window's lifecycle (the open card, the display
// modes, the pages and printing). These bodies are the least each
// operation does until the lifecycle fills it: the card is stored, the
// rest does nothing and answers its neutral result.
#include "app/mainWindow.h"

namespace mainWindow {

void mainWindow::setDocument(const simpleCardDocumentPtr& card) { mdocument = card; }
bool mainWindow::openCardFile(const framework::FolderItemPtr&) { return false; }
void mainWindow::printCard(bool) {}
void mainWindow::updateAvailablePages() {}
void mainWindow::notificationReceived(const framework::String&, const framework::Variant&, const framework::Variant&) {}
void mainWindow::setDisplayMode(windowDisplayMode, bool) {}
void mainWindow::selectPage(int32_t) {}

}  // namespace mainWindow
