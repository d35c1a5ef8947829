#pragma once
// The greeting card: a layout document of four pages (front, inside left or
// inside top, inside message, back) with the card setup that fixes its
// physical format and so its page size. It makes new cards, keeps the page
// size in step with the setup, saves the setup under "docSettings" as
// {"cardSetup": the setup's settings}, exchanges style data and renders
// card images.
//
// Style data: {"setup": the setup's style data, "originalPageSize": [width,
// height] of the card it came from, "pageArray": the settings of the
// front, inside left and inside message pages}.
//
// Default signature: the application preference "defaultSignature",
// {"pageInfo": a back page's settings, "originalPageSize": [width,
// height]}, which every new card takes as its back page.
//
// Made with std::make_shared, like every layout document.
#include <cstdint>
#include <memory>

#include "bridge/cf/CFDictionary.h"
#include "graphics/Geometry.h"
#include "graphics/image.h"
#include "model/cardSetup.h"
#include "model/layoutDocument.h"

namespace pageLayout {

class cardDocument;
using cardDocumentPtr = std::shared_ptr<cardDocument>;

class cardDocument : public layoutDocument {
 public:
  // Positions of the pages in `pages`.
  enum pagePosition : int32_t { frontPage = 0, insideLeftPage = 1, insideMessagePage = 2, backPage = 3 };

  // No setup until CreateNew, loading, setDefaults or setCardSetup.
  cardDocument() = default;
  ~cardDocument() override = default;

  // The card's physical format; owned.
  cardSetupPtr setup;

  // The inside message page holds at least one element. Fewer than three
  // pages raise OutOfBoundsException.
  bool hasInsideMessage() const;
  // The page size with the setup's margin added on every side, each sum a
  // single. No setup or no page size raises NilObjectException.
  CoreGraphics::sizePtr actualPageSize() const;

  // The page size from the setup's, turned to the setup's orientation
  // (portrait: the taller side up; landscape: the wider side across;
  // square and equal sides as they come), every page rescaled to it. No
  // setup raises NilObjectException.
  void changeCardSize();
  // Fills a new card: a new setup, its page size, three empty pages and
  // the back page of the default signature (rescaled from its original
  // size, its identifiers as stored), or an empty one when there is none
  // or it is damaged (logged). Element identifiers are made unique.
  void CreateNew();
  // Stores the setup (nil raises NilObjectException, stored first),
  // recomputes its geometry and changes the card size.
  void setCardSetup(const cardSetupPtr& newSetup);

  // The card's style data; the photo elements leave their photos out of it.
  // No setup or page size raises NilObjectException, fewer than three
  // pages OutOfBoundsException; the photo flag is clear afterwards in
  // every case.
  CFDictionaryPtr styleData();
  // Applies a style: its setup's type and orientation, the page size that
  // follows (every page rescaled), then its pages in place of the first
  // ones, rescaled from the style's original size; the selection is
  // cleared and element identifiers are made unique. Nil, a missing
  // "setup" or "originalPageSize" raise NilObjectException, more pages
  // than the card has OutOfBoundsException (those before stay replaced),
  // values of the wrong kind TypeMismatchException.
  void styleData(const CFDictionaryPtr& style);

  // A picture of the front page, with the inside message page beside it
  // when sideBySide, the larger page side maxSize pixels long, on white
  // (16 bits per component, no alpha). With withoutPhotos the photo
  // elements draw without their photos. Nil when no bitmap of that size
  // can be made (a zero, non-finite or huge size); no page size raises
  // NilObjectException. The photo flag, the style sample image, the
  // context's state and the current Cocoa graphics context are restored
  // on every exit, errors included.
  CoreGraphics::imagePtr generateCardImage(int32_t maxSize, bool sideBySide, bool withoutPhotos);

  std::string className() const override { return "pageLayout.cardDocument"; }

 protected:
  // A new setup with its defaults; pages and page size stay.
  void setDefaultProperties() override;
  // {"cardSetup": the setup's settings}; empty without a setup.
  CFDictionaryPtr getDocSettings() override;
  // Loads "cardSetup" into the setup (made first when there is none) and
  // recomputes its geometry; without "cardSetup" the setup is replaced by
  // a new one. The page size is not changed.
  void setDocSettings(const CFDictionaryPtr& d) override;

 private:
  const pagePtr& pageAt(size_t position) const;
  const CoreGraphics::sizePtr& requiredPageSize(const char* operation) const;
  cardSetup& requiredSetup(const char* operation) const;
  // The back page of the default signature, or nil when there is none or
  // it is damaged (logged).
  pagePtr signaturePage() const;
  // Draws one page into the card image at the scale, inside its own
  // state, clipped to the page.
  void drawIntoImage(const CoreGraphics::contextPtr& c, const pagePtr& p, double s) const;
};

}  // namespace pageLayout
