/*
 * Keeps a card's pages and page size in step with its setup, and turns the card into settings,
 * style data and pictures. A change of format first brings the setup's geometry up to date, then
 * changeCardSize hands the resulting size to adjustPageSize. Pages that come from a style or the
 * default signature were saved at another size, so they are scaled by the ratio of the card's
 * present page size to that former one. Style data and pictures share the static flag
 * imageSide::ignorePhotos, which a scope object clears on every way out.
 */
#include "model/cardDocument.h"

#include <string>
#include <utility>

#include "bridge/cf/CFArray.h"
#include "bridge/cf/CFPreferences.h"
#include "bridge/cf/CFString.h"
#include "bridge/cf/CoreFoundation.h"
#include "bridge/cf/WrapperCast.h"
#include "bridge/cocoa/tarnwellGraphicsContext.h"
#include "graphics/GeometrySavedForm.h"
#include "graphics/RAWCoreGraphics.h"
#include "graphics/context.h"
#include "model/imageSide.h"
#include "platform/framework/Color.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/ScopeExit.h"
#include "platform/framework/SystemLog.h"
#include "platform/framework/Variant.h"
#include "platform/runtime/Registry.h"

namespace pageLayout {

namespace {

constexpr const char* kCardSetupKey = "cardSetup";
constexpr const char* kStyleSetupKey = "setup";
constexpr const char* kOriginalPageSizeKey = "originalPageSize";
constexpr const char* kPageArrayKey = "pageArray";
constexpr const char* kDefaultSignatureKey = "defaultSignature";
constexpr const char* kPageInfoKey = "pageInfo";

// The pages a style carries: front, inside left, inside message.
constexpr size_t kStylePageCount = 3;
// Card images: 16 bits per component, no alpha.
constexpr int32_t kCardImageBitsPerComponent = 16;

template <class T>
std::shared_ptr<T> wrapperSetting(const CFDictionaryPtr& d, const char* key) {
  return CoreFoundation::wrapperCast<T>(CoreFoundation::CFValue(d, key, framework::Variant()));
}

// new ÷ former on each axis, in single precision.
CoreGraphics::sizePtr ratio(const CoreGraphics::sizePtr& now, const CoreGraphics::sizePtr& former) {
  // A page now 4 by 6 that was saved at 8 by 8 gives 0.5 by 0.75; the two axes are independent, so
  // proportions may change.
  return CoreGraphics::makeSize(now->width / former->width, now->height / former->height);
}

// The photo flag is set while it lives (when asked) and clear afterwards,
// whatever it was before.
class PhotosLeftOut {
 public:
  // When not asked, the flag is left alone here but still cleared at the end; generateCardImage
  // relies on this and raises the flag itself later.
  explicit PhotosLeftOut(bool leaveOut) {
    if (leaveOut) imageSide::ignorePhotos = true;
  }
  ~PhotosLeftOut() { imageSide::ignorePhotos = false; }
  PhotosLeftOut(const PhotosLeftOut&) = delete;
  PhotosLeftOut& operator=(const PhotosLeftOut&) = delete;
};

// A card image's Cocoa graphics context is current while it lives; then the
// style sample image is let go, the previous context is current again and
// what was autoreleased meanwhile (the graphics context, which holds the
// bitmap context) is released.
class CardImageScope {
  // As a member the pool exists before the constructor's body runs and is drained after the
  // destructor's body, so the autoreleased graphics context outlives the switch back to the
  // previous one.
  native::AutoreleasePool pool_;

 public:
  explicit CardImageScope(const CoreGraphics::contextPtr& c) {
    tarnwell::NSGContextSetCurrent(tarnwell::NSGContextWithCGContext(c->ID(), false));
  }
  ~CardImageScope() {
    // An exception leaving a destructor would end the program, so errors are only logged. Each
    // step has its own try, so a failure to release the sample image does not keep the previous
    // context from coming back.
    try {
      imageSide::releaseStyleSampleImage();
    } catch (const std::exception& e) {
      framework::SystemLog::log(std::string("pageLayout.cardDocument.generateCardImage ") + e.what());
    }
    try {
      tarnwell::NSGContextRestoreGraphicsState();
    } catch (const std::exception& e) {
      framework::SystemLog::log(std::string("pageLayout.cardDocument.generateCardImage ") + e.what());
    }
  }
  CardImageScope(const CardImageScope&) = delete;
  CardImageScope& operator=(const CardImageScope&) = delete;
};

}  // namespace

// ------------------------------------------------------------ questions

const pagePtr& cardDocument::pageAt(size_t position) const {
  if (position >= pages.size())
    throw framework::OutOfBoundsException("pageLayout.cardDocument the card has no page " + std::to_string(position));
  return pages[position];
}

const CoreGraphics::sizePtr& cardDocument::requiredPageSize(const char* operation) const {
  if (!pageSize()) throw framework::NilObjectException(std::string(operation) + " the card has no page size");
  return pageSize();
}

// The reference points into the object that setup holds, so it must not be used after setup is
// replaced.
cardSetup& cardDocument::requiredSetup(const char* operation) const {
  if (!setup) throw framework::NilObjectException(std::string(operation) + " the card has no card setup");
  return *setup;
}

bool cardDocument::hasInsideMessage() const { return !pageAt(insideMessagePage)->item.empty(); }

CoreGraphics::sizePtr cardDocument::actualPageSize() const {
  const double margin = requiredSetup("pageLayout.cardDocument.actualPageSize").margin;
  const CoreGraphics::sizePtr& size = requiredPageSize("pageLayout.cardDocument.actualPageSize");
  // A page of 400 by 600 with a margin of 18 gives 436 by 636. The sums are made in double and
  // rounded once.
  return CoreGraphics::makeSize(float(double(size->width) + 2 * margin), float(double(size->height) + 2 * margin));
}

// -------------------------------------------------------- the card size

void cardDocument::changeCardSize() {
  const cardSetup& s = requiredSetup("pageLayout.cardDocument.changeCardSize");
  // A size of its own, so the turn below leaves the setup's page size untouched.
  CoreGraphics::sizePtr size = CoreGraphics::makeSize(float(s.pageSize.width), float(s.pageSize.height));
  // At most one of the two flags can be true. In portrait 600 by 400 becomes 400 by 600; in
  // landscape the same size already lies right and stays.
  const bool portraitTurned = s.cardOrientation == cardSetup::orientationOption::portrait && size->height < size->width;
  const bool landscapeTurned =
      s.cardOrientation == cardSetup::orientationOption::landscape && size->width < size->height;
  if (portraitTurned || landscapeTurned) std::swap(size->width, size->height);
  adjustPageSize(size);
}

void cardDocument::setCardSetup(const cardSetupPtr& newSetup) {
  setup = newSetup;
  requiredSetup("pageLayout.cardDocument.setCardSetup").calcPages();
  changeCardSize();
}

// ------------------------------------------------------------ new cards

void cardDocument::CreateNew() {
  setup = std::make_shared<cardSetup>();
  // Has to come before signaturePage, which scales the stored back page to the card's page size.
  changeCardSize();
  for (size_t i = 0; i < kStylePageCount; ++i) addPage(std::make_shared<page>());
  pagePtr back = signaturePage();
  addPage(back ? back : std::make_shared<page>());
  // Runs after the last page is in, because a signature page brings the same stored identifiers to
  // each card made from it.
  ensureUniqueObjectIDs();
}

pagePtr cardDocument::signaturePage() const {
  try {
    corefoundation::CFTypeRef stored = CFPreferences::CopyAppValue(std::make_shared<CFString>(kDefaultSignatureKey));
    if (!stored) return nullptr;
    // By Core Foundation's naming rule a Copy call gives the caller its own reference, while the
    // array's GetValue in styleData only lends one; the second argument differs accordingly.
    const framework::Variant signature = CFType::CreateCorrectCFType(stored, false);
    const CFDictionaryPtr d = CoreFoundation::wrapperCast<CFDictionary>(signature);
    const CoreGraphics::sizePtr former = CoreGraphics::sizeSetting(d, kOriginalPageSizeKey);
    const CFDictionaryPtr pageInfo = wrapperSetting<CFDictionary>(d, kPageInfoKey);
    // Raised inside the try, so a signature without pageInfo is logged and answered with nil like
    // other damage, and CreateNew adds an empty back page.
    if (!pageInfo) throw framework::NilObjectException("the signature has no pageInfo");
    pagePtr back = createPageFromCFDictionary(pageInfo);
    back->adjustPageSize(ratio(pageSize(), former));
    return back;
  } catch (const framework::RuntimeException& e) {
    framework::SystemLog::log("pageLayout.cardDocument.CreateNew ignored a damaged defaultSignature");
    framework::SystemLog::log(std::string("pageLayout.cardDocument.CreateNew ") + e.what());
    return nullptr;
  }
}

// ------------------------------------------------------------ the settings

void cardDocument::setDefaultProperties() { setup = std::make_shared<cardSetup>(); }

CFDictionaryPtr cardDocument::getDocSettings() {
  auto d = std::make_shared<CFDictionary>();
  // Without a setup the key is absent, which setDocSettings answers with a fresh setup.
  if (setup) CoreFoundation::Value(d, kCardSetupKey) = framework::Variant(setup->settings());
  return d;
}

void cardDocument::setDocSettings(const CFDictionaryPtr& d) {
  if (!d->HasKey(kCardSetupKey)) {
    setup = std::make_shared<cardSetup>();
    return;
  }
  // An existing setup is loaded in place, so others that hold the same object see the new values.
  if (!setup) setup = std::make_shared<cardSetup>();
  setup->settings(wrapperSetting<CFDictionary>(d, kCardSetupKey));
  // Margin, print size and page size are not among the saved settings and must be worked out from
  // the loaded ones.
  setup->calcPages();
}

// ------------------------------------------------------------ style data

CFDictionaryPtr cardDocument::styleData() {
  auto d = std::make_shared<CFDictionary>();
  // Has to be alive while the pages' settings are gathered below, since that is when the photos
  // are left out.
  PhotosLeftOut photos(true);
  CoreFoundation::Value(d, kStyleSetupKey) =
      framework::Variant(requiredSetup("pageLayout.cardDocument.styleData").styleData());
  CoreFoundation::Value(d, kOriginalPageSizeKey) =
      framework::Variant(CoreGraphics::asCFArray(requiredPageSize("pageLayout.cardDocument.styleData")));
  auto pageArray = std::make_shared<CFArray>();
  // The back page is not collected, so applying such a style keeps the card's own back page,
  // merely rescaled.
  for (size_t i = 0; i < kStylePageCount; ++i) pageArray->AddValue(pageAt(i)->settings());
  CoreFoundation::Value(d, kPageArrayKey) = framework::Variant(pageArray);
  return d;
}

void cardDocument::styleData(const CFDictionaryPtr& style) {
  if (!style) throw framework::NilObjectException("pageLayout.cardDocument.styleData the style data is nil");
  requiredSetup("pageLayout.cardDocument.styleData").styleData(wrapperSetting<CFDictionary>(style, kStyleSetupKey));
  // The setup has just recomputed its geometry for the new type and orientation; the page size
  // must follow before the ratio below is taken.
  changeCardSize();
  const CFArrayPtr pageArray = wrapperSetting<CFArray>(style, kPageArrayKey);
  const CoreGraphics::sizePtr former = CoreGraphics::sizeSetting(style, kOriginalPageSizeKey);
  // Compares the card's new size with the style's: a style from a 400 by 600 card applied to one
  // that is now 300 by 600 scales its pages by 0.75 and 1.
  const CoreGraphics::sizePtr scale = ratio(pageSize(), former);
  if (pageArray) {
    // Works only when a shared_ptr owns the card; otherwise shared_from_this throws.
    const auto self = std::static_pointer_cast<layoutDocument>(shared_from_this());
    for (int32_t i = 0; i < pageArray->Count(); ++i) {
      pageAt(size_t(i));  // more style pages than card pages: out of bounds
      const CFDictionaryPtr entry =
          CoreFoundation::wrapperCast<CFDictionary>(CFType::CreateCorrectCFType(pageArray->GetValue(i), true));
      pagePtr replacement = createPageFromCFDictionary(entry);
      replacement->drawOffSet = CoreGraphics::makePoint(0, 0);
      replacement->parent(self);
      pages[size_t(i)] = replacement;
      // changeCardSize rescaled only the pages that were there before, so each replacement still
      // has the style's size and needs its own scaling.
      replacement->adjustPageSize(scale);
    }
  }
  // The selected element may belong to a page that has just been replaced.
  selItem = nullptr;
  ensureUniqueObjectIDs();
}

// ------------------------------------------------------------ card images

CoreGraphics::imagePtr cardDocument::generateCardImage(int32_t maxSize, bool sideBySide, bool withoutPhotos) {
  const CoreGraphics::sizePtr& size = requiredPageSize("pageLayout.cardDocument.generateCardImage");
  const double width = size->width;
  const double height = size->height;
  // Fits the width first, then the height if that came out too tall. A page of 400 by 600 with
  // maxSize 300 starts at 0.75, which would make it 450 high, so s becomes 0.5 and the page 200 by
  // 300. Side by side the picture is 400 by 300: the limit holds for one page, not for the pair.
  double s = double(maxSize) / width;
  if (double(maxSize) < height * s) s = double(maxSize) / height;
  const float imageWidth = float(width * s);
  const float imageHeight = float(height * s);
  // Doubled before the fraction is cut: a page 200.5 wide gives 401 pixels for the pair, not 400.
  const int32_t pixelWidth = framework::truncateToInt32(sideBySide ? double(imageWidth) * 2.0 : double(imageWidth));
  const int32_t pixelHeight = framework::truncateToInt32(imageHeight);
  CoreGraphics::contextPtr c = CoreGraphics::createContext(
      pixelWidth, pixelHeight, CoreGraphics::defaultMaskNoneComponent(), kCardImageBitsPerComponent, nullptr);
  if (!c) return nullptr;

  {
    // The block ends both scopes before the final image is made. They end in reverse order: the
    // photo flag is cleared first, then the previous Cocoa context returns.
    CardImageScope cocoaContext(c);
    PhotosLeftOut photos(false);
    c->flipContextCoords();
    c->fillColor(framework::Color(0x00FFFFFF));
    c->fillRect(c->getClipBounds());
    const pagePtr& front = pageAt(frontPage);
    const pagePtr& inside = pageAt(insideMessagePage);
    if (withoutPhotos) imageSide::ignorePhotos = true;
    drawIntoImage(c, front, s);
    if (sideBySide) {
      // The first page's scale has been undone by now, so the shift is in picture pixels, exactly
      // one page width.
      c->translate(imageWidth, 0);
      drawIntoImage(c, inside, s);
    }
  }
  return c->createFinalImage(nullptr);
}

void cardDocument::drawIntoImage(const CoreGraphics::contextPtr& c, const pagePtr& p, double s) const {
  // Undoes scale and clip on return; without it the second page would be scaled twice and clipped
  // to the first page's area.
  const framework::DrawingStateSaver saved(c);
  RAWCoreGraphics::CGContextScaleCTM(c->ID(), s, s);
  // Set after the scale, so it is given in page units. It keeps the front page's overhanging
  // elements out of the neighbouring half.
  c->clipToRect(0, 0, pageSize()->width, pageSize()->height);
  // The scale is already in the context, hence 1.0 here.
  p->drawPage(c, 1.0, drawMode::preview);
}

}  // namespace pageLayout
