#pragma once
// A document of pages of equal size: it owns its pages in order, the page
// size and the editor's current selection, saves itself as one dictionary
// and loads itself from one, and answers questions over all its pages.
// The card is its one subclass and adds its own settings through
// getDocSettings and setDocSettings.
//
// Saved form: {"docSettings": the subclass's settings (when it gives some),
// "pages": the page dictionaries in order, "pageSize": [width, height],
// "_objectID": the identifier}.
//
// Within one document no two elements keep one object identifier: loading
// renumbers the earlier of two elements that share one (the later keeps
// it, as AllObjects and so a saved history resolve to it), and a page of
// the document draws a new identifier for an element added with one that
// is taken. Documents are made with std::make_shared, so that their pages
// can name them.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bridge/cf/CFArray.h"
#include "bridge/cf/CFDictionary.h"
#include "graphics/Geometry.h"
#include "model/imageSide.h"
#include "model/page.h"
#include "model/selectedPiece.h"
#include "model/serializableObject.h"
#include "platform/framework/Dictionary.h"
#include "platform/framework/String.h"

namespace pageLayout {

class layoutDocument;
using layoutDocumentPtr = std::shared_ptr<layoutDocument>;

class layoutDocument : public serializableObject {
 public:
  layoutDocument() = default;
  ~layoutDocument() override = default;

  // The pages in order; owned.
  std::vector<pagePtr> pages;
  // The size of every page in points; nil until loaded or adjusted.
  CoreGraphics::sizePtr mpageSize;
  // The card editor's current selection; never saved.
  selectedPiecePtr selItem;

  // mpageSize itself (the same object, possibly nil).
  const CoreGraphics::sizePtr& pageSize() const { return mpageSize; }

  // Sets the page's drawOffSet to (0, 0) and its parent to this document and
  // appends it (no test whether it is there already). A nil page raises
  // NilObjectException.
  void addPage(const pagePtr& p);
  // Rescales every page by new ÷ current size (each ratio in single
  // precision) when there is a current size, then stores a copy of the new
  // size. A nil size raises NilObjectException.
  void adjustPageSize(const CoreGraphics::sizePtr& newSize);
  // A new dictionary from object identifier to element, filled page by page;
  // a later element of one identifier replaces an earlier one.
  framework::DictionaryPtr AllObjects() const;
  // The first page whose ID equals the text (ignoring case), or nil.
  pagePtr pageFromID(const framework::String& identifier) const;
  // The image of every clip-art element, page by page; an element without
  // one gives a nil entry.
  std::vector<imageRef> gatherAllGraphics() const;
  // The same without library images and without the nil entries of clip-art
  // that has no image.
  std::vector<imageRef> gatherAllNonLibraryGraphics() const;
  // What each page's gatherAllImages appends, page by page.
  std::vector<imageRef> gatherAllImages() const;
  // Each page's resetPhotoPreviews, in order.
  void flushPhotoPreviews();
  // The image of every clip-art and photo element that has a file and is
  // not a shipped library image (pictures of the user's own library count),
  // page by page; one reference may appear more than once. These are what a
  // saved or exported card carries as attachments.
  std::vector<imageRef> gatherAllNonLibraryImages() const;

  // True when an element of the document other than `except` holds the
  // identifier.
  bool holdsObjectID(int32_t identifier, const elementPtr& except) const;
  // Renumbers every element whose identifier a later element of the
  // document also holds, each with an identifier no element holds, and logs
  // "pageLayout.layoutDocument.setSettings duplicate object identifier <old>
  // replaced by <new>" for each.
  void ensureUniqueObjectIDs();

  std::string className() const override { return "pageLayout.layoutDocument"; }

 protected:
  // Raises NilObjectException when the page size was never set.
  CFDictionaryPtr getSettings() override;
  // Loads the pages and the page size, or leaves both as they were: missing
  // "pages" raises NilObjectException; "pages" that is no array, a
  // "pageSize" that is no array of numbers, or a page entry that is no
  // dictionary raise TypeMismatchException; an error of any page passes on.
  // Only after every page is built do the size and the pages change; then
  // duplicate identifiers are renumbered and, when d has "docSettings",
  // setDocSettings is raised; its errors, and a "docSettings" that is no
  // dictionary (TypeMismatchException), leave the new pages in place.
  void setSettings(const CFDictionaryPtr& d) override;

  // The events of this class, after those of serializableObject. The
  // subclass's own settings, saved under "docSettings"; nil saves none.
  virtual CFDictionaryPtr getDocSettings() { return nullptr; }
  virtual void setDocSettings(const CFDictionaryPtr& d) { (void)d; }

 private:
  // Every element of every page, page by page, bottom first.
  std::vector<elementPtr> allElements() const;
  // "pages" as an array: missing raises NilObjectException, another kind
  // TypeMismatchException.
  static CFArrayPtr pageArrayOf(const CFDictionaryPtr& d);
  // A new page for each entry; an entry that is no dictionary raises
  // TypeMismatchException.
  static std::vector<pagePtr> pagesOf(const CFArrayPtr& pageArray);
};

}  // namespace pageLayout
