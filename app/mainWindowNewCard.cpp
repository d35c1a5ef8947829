// A new card from the card shelf: one of the five blank formats, or a
// style of the style library with the credit text on its back page.
#include <utility>

#include "app/mainWindow.h"
#include "bridge/cocoa/Mervane2015HelpMenu.h"
#include "bridge/cocoa/tarnwellApplication.h"
#include "bridge/cocoa/tarnwellControls.h"
#include "elements/textCoreElement.h"
#include "inspector/propertyEditor.h"
#include "library/stylesManagement.h"
#include "model/cardDocument.h"
#include "model/cardSetup.h"
#include "model/elementFactory.h"
#include "platform/framework/DateTexts.h"
#include "platform/framework/Variant.h"
#include "platform/runtime/Registry.h"

namespace mainWindow {

namespace {

using cardType = cardSetup::cardTypeOption;
using orientation = cardSetup::orientationOption;

// A blank format: its name, its orientation, and its card type when
// setsType (otherwise the new setup's half fold stays).
struct blankFormat {
  const char* name;
  bool setsType;
  cardType type;
  orientation orient;
};

const blankFormat kBlankFormats[] = {
    {"blankPortrait", false, cardType::halfFold, orientation::portrait},
    {"blankSquare", true, cardType::halfFold, orientation::square},
    {"blankLandscape", false, cardType::halfFold, orientation::landscape},
    {"blankMoneyHolderLandscape", true, cardType::triFold, orientation::landscape},
    {"blankMoneyHolderPortrait", true, cardType::triFold, orientation::portrait},
};

// The blank format the identifier names (letter case ignored); nil when
// it names none.
const blankFormat* blankFormatNamed(const std::string& id) {
  for (const blankFormat& format : kBlankFormats)
    if (framework::String(id) == framework::String(format.name)) return &format;
  return nullptr;
}

// A style's card data as a new card takes it.
class styleCardData : public cardStyleSource {
 public:
  explicit styleCardData(CFDictionaryPtr data) : data_(std::move(data)) {}
  CFDictionaryPtr styleData() const override { return data_; }

 private:
  CFDictionaryPtr data_;
};

simpleCardDocumentPtr blankFormatCard(const blankFormat& format) {
  simpleCardDocumentPtr card = simpleCardDocument::createBlank(nullptr);
  if (!card) return nullptr;
  const cardSetupPtr& setup = card->myCard->setup;
  if (format.setsType) setup->cardType = format.type;
  setup->cardOrientation = format.orient;
  setup->calcPages();
  card->myCard->changeCardSize();
  return card;
}

// The card of the style of that number (the text's leading number,
// truncated), or the plain blank card when no style with card data has it.
simpleCardDocumentPtr styleCard(const std::string& id) {
  const int32_t objectID = framework::Variant(framework::parseLeadingNumber(id)).int32Value();
  const stylesManagement::stylePtr style = stylesManagement::styleViaID(objectID);
  if (!style || !style->styleData) return simpleCardDocument::createBlank(nullptr);
  const styleCardData data(style->styleData);
  return simpleCardDocument::createBlank(&data);
}

// "Made with \"<app>\"." and "©<year> <company> - <address>", one line
// break (CR) between.
framework::String creditText(int32_t year) {
  const std::string appName = tarnwell::localizedAppName().toUTF8();
  const std::string company = Mervane2015::linkAddress("CompanyName").toUTF8();
  const std::string address = Mervane2015::linkAddress("ProductPage").toUTF8();
  return "Made with \"" + appName + "\".\r\xC2\xA9" + std::to_string(year) + " " + company + " - " + address;
}

// The credit text over the whole back page, as its topmost element.
void addCreditText(pageLayout::cardDocument& card, int32_t year) {
  const pageLayout::elementPtr credit = pageLayout::createElementWithTypeID("pageLayout.textElement");
  std::dynamic_pointer_cast<pageLayout::textCoreElement>(credit)->Text(creditText(year));
  const Mervane2015::TQSize64 size = card.setup->pageSize;
  credit->setSizeFromRect(CoreGraphics::makeRect(0, 0, float(size.width), float(size.height)));
  card.pages.at(3)->addElement(credit);
}

}  // namespace

void mainWindow::cardShelf_newCardWithStyleID(cardAndStyleManager&, const std::string& id) {
  simpleCardDocumentPtr card;
  windowDisplayMode mode = editorWithAdd;
  if (const blankFormat* format = blankFormatNamed(id)) {
    card = blankFormatCard(*format);
  } else {
    card = styleCard(id);
    mode = editorWithInspector;
    if (card) addCreditText(*card->myCard, framework::DateTexts::now()->year());
  }
  if (!card || !setDocument(card)) return;
  native::guardedSend(handle(), "setRepresentedURL:", {native::Value(static_cast<native::Object*>(nullptr))});
  setTitle("Untitled Card");
  tarnwell::setListindex(tbPageSelector(), 0);
  setDisplayMode(mode, true);
  propsEditor()->editElement(nullptr, this);
}

}  // namespace mainWindow
