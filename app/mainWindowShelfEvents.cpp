// The card shelf's requests on the cards it lists: open, remove, rename,
// export and duplicate, and its action links.
#include "app/mainWindow.h"
#include "bridge/cocoa/tarnwellControls.h"
#include "inspector/propertyEditor.h"
#include "share/subscribe.h"

namespace mainWindow {

namespace {

constexpr int32_t kReturnToCardSegment = 1;

// The card's package is the one the "file://" URL names: the URL's path
// with its escapes decoded against the package's path, letter case told
// apart, one trailing "/" on either side ignored. False for a card without
// a package, no card, and text that is no file URL.
bool namesPackageOf(const simpleCardDocumentPtr& card, const std::string& url) {
  if (!card || !card->file) return false;
  const framework::FolderItemPtr named = framework::FolderItem::fromURL(url);
  return named && named->nativePath() == card->file->nativePath();
}

}  // namespace

void mainWindow::cardShelf_openCard(cardAndStyleManager&, const std::string& url) {
  if (!namesPackageOf(document(), url)) {
    if (!openCardFile(framework::FolderItem::fromURL(url))) return;
    propsEditor()->editElement(nullptr, this);
    tarnwell::setListindex(tbPageSelector(), 0);
  }
  setDisplayMode(editorWithInspector, true);
}

bool mainWindow::cardShelf_cardRemoved(cardAndStyleManager&, const std::string& urlPath) {
  if (!namesPackageOf(document(), urlPath)) return true;
  if (!setDocument(nullptr)) return false;
  tarnwell::setSegmentEnabled(tbNavigationButton(), kReturnToCardSegment, false);
  return true;
}

void mainWindow::cardShelf_cardRenamed(cardAndStyleManager&, const std::string& oldURLPath,
                                       const std::string& newName) {
  const simpleCardDocumentPtr card = document();
  if (!namesPackageOf(card, oldURLPath)) return;
  card->file = card->file->parent()->child(newName);
  viewSettingsNeedSaving = true;
  representPackage(card->file);
}

void mainWindow::cardShelf_ExportCard(cardAndStyleManager&, const framework::FolderItemPtr& card) {
  exportCard(card, false);
}

void mainWindow::cardShelf_handleExternalAction(cardAndStyleManager&, const std::string& action) {
  if (framework::String(action) == framework::String("subscribe"))
    subscribe::subscribe::instance()->showSubscribeWindow(false);
}

void mainWindow::cardShelf_duplicateCard(cardAndStyleManager&, const framework::FolderItemPtr& card) {
  duplicateCardFile(card);
}

}  // namespace mainWindow
