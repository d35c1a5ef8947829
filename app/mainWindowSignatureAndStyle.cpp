// Feeding the application's defaults from the open card: its back page as
// the default signature of new cards, and the card as a new style.
#include "app/mainWindow.h"
#include "bridge/cf/CFPreferences.h"
#include "bridge/cf/CoreFoundation.h"
#include "graphics/GeometrySavedForm.h"
#include "images/imageRef.h"
#include "library/addToLibrary.h"
#include "library/cardAndStyleManager.h"
#include "library/style.h"
#include "library/styleEditor.h"
#include "model/cardDocument.h"
#include "model/page.h"
#include "platform/framework/SystemLog.h"

namespace mainWindow {

namespace {

// The page a new card takes the signature into: its back page.
constexpr size_t kSignaturePage = 3;

}  // namespace

bool mainWindow::_FileUsetheBackPageasmydefaultsignature_Action() {
  const pageLayout::cardDocumentPtr card = myEditor()->myCard();
  if (!card || card->pages.size() <= kSignaturePage || !card->pageSize()) return true;
  auto signature = std::make_shared<CFDictionary>();
  CoreFoundation::Value(signature, "pageInfo") = framework::Variant(card->pages[kSignaturePage]->settings());
  CoreFoundation::Value(signature, "originalPageSize") = framework::Variant(CoreGraphics::asCFArray(card->pageSize()));
  CFPreferences::SetValue(std::make_shared<CFString>("defaultSignature"), signature);
  // A value not written now stays pending and is written when the program ends.
  if (!CFPreferences::Synchronize())
    framework::SystemLog::log(
        "mainWindow._FileUsetheBackPageasmydefaultsignature_Action unable to save the default signature");
  return true;
}

bool mainWindow::runStyleEditor(const stylesManagement::stylePtr& style) {
  return (new styleEditor::styleEditor)->createNewStyle(style);
}

bool mainWindow::_FileSaveCardasSnapfitStyle_Action() {
  const pageLayout::cardDocumentPtr card = myEditor()->myCard();
  if (!card) return true;
  auto style = std::make_shared<stylesManagement::style>();
  style->styleData = card->styleData();
  style->preview(card->generateCardImage(256, false, true));
  style->name = framework::String(title());
  if (!runStyleEditor(style)) return true;
  const auto images = card->gatherAllNonLibraryGraphics();
  if (!images.empty()) {
    addToLibrary::addToLibrary* dialog = addToLibrary::addToLibrary::instance();
    for (const auto& image : images)
      if (const auto reference = std::dynamic_pointer_cast<imageManagement::imageRef>(image))
        dialog->addFile(reference, false);
    dialog->performAdd();
  }
  cardShelf()->rebuild = true;
  return true;
}

}  // namespace mainWindow
