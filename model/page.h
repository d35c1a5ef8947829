#pragma once
// One page of a layout document: its elements in stacking order (index 0 at
// the bottom, the last on top), the identifier by which the undo history
// and the editor name it, its saved dictionary and the questions asked
// about its elements.
//
// Saved form: {"ID": the identifier, "items": the element dictionaries
// bottom first, "_objectID": the page's object identifier}. A new page has
// identifier 0 until a dictionary with "_objectID" is loaded.
//
// The page holds its elements strongly and its document weakly. Pages are
// used on the main thread and, for cards of their own, on the framework's
// cooperative threads; the walks over item yield between elements.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bridge/cf/CFDictionary.h"
#include "graphics/Geometry.h"
#include "model/element.h"
#include "model/imageSide.h"
#include "model/serializableObject.h"
#include "platform/framework/Dictionary.h"
#include "platform/framework/String.h"

namespace pageLayout {

class layoutDocument;
class page;
using pagePtr = std::shared_ptr<page>;

class page : public serializableObject {
 public:
  // A new UUID text (36 upper-case characters) as ID; no elements; object
  // identifier 0.
  page();
  ~page() override = default;

  // The elements in stacking order; the page owns them.
  std::vector<elementPtr> item;
  // Where the page's origin was last placed in the card editor's view;
  // (0, 0) once a document adds the page.
  CoreGraphics::pointPtr drawOffSet;
  // The page identifier.
  framework::String ID;
  // The card editor's last mouse position on this page.
  CoreGraphics::pointPtr lastMouseLocation;

  // Editing state, written only by the card editor's operations of this
  // class and read by the page drawing; never saved.
  // True while the editor drags an element.
  bool canDrawGuidelines = false;
  // The snapping guides of the current drag, each a segment in page units
  // from (x, y) to (width, height).
  std::vector<CoreGraphics::rect> guideLines;
  // 1 while the editor drags an element, 0 otherwise.
  int32_t draggingStatus = 0;

  // The owning document, or nil when none was set or it is gone.
  std::shared_ptr<layoutDocument> parent() const { return mparent.lock(); }
  void parent(const std::shared_ptr<layoutDocument>& document) { mparent = document; }

  // The index of the element in item (by identity, the first match); 0 for
  // an element that is not on the page.
  int32_t ItemIndex(const elementPtr& e) const;
  // Calls adjustElementSize with the factor (new ÷ old page size per axis)
  // on every element, bottom first. A factor whose width or height is not
  // finite and above 0 changes no element and logs "pageLayout.page.
  // adjustPageSize ignored the factor <w> <h>". A nil factor raises
  // NilObjectException.
  void adjustPageSize(const CoreGraphics::sizePtr& factor);
  // Appends the element on top and sets its parent to this page. On a page
  // of a document, an element whose identifier another element of that
  // document holds draws a new one first. A nil element raises
  // NilObjectException.
  void addElement(const elementPtr& e);
  // Takes the element at the index out of the page; the selection of the
  // document is cleared when it is that element. The element keeps its
  // parent and its image reference. Failures are logged, never raised:
  // "pageLayout.page.removeElement failed because we think the index is out
  // of range <index> <highest index>" and, on a page of no document,
  // "pageLayout.page.removeElement failed because we hit a
  // NilObjectException"; nothing is removed then.
  void removeElement(int32_t index);
  // Inserts the element at the index (0 at the bottom, the count on top),
  // without setting its parent. An index below 0 or above the count raises
  // OutOfBoundsException, a nil element NilObjectException; item is then
  // unchanged.
  void insertElement(const elementPtr& e, int32_t index);
  // The topmost element whose body (hit code 6) holds the point, or nil.
  elementPtr findItemAtLoc(const CoreGraphics::pointPtr& point) const;
  // The topmost photo element whose body holds the point, or nil; other
  // elements do not hide it.
  elementPtr findPhotoHolderAtLoc(const CoreGraphics::pointPtr& point) const;
  // Stores every element under its objectID, bottom first; a later element
  // replaces an earlier one of the same identifier.
  void addAllItemsToDictionary(const framework::DictionaryPtr& dictionary) const;
  // Appends every clip-art element, bottom first (no emptying, no duplicate
  // test).
  void gatherAllGraphics(std::vector<elementPtr>& list) const;
  // The photo of every photo element that has one, bottom first, each
  // retained once for the caller.
  std::vector<imageRef> gatherAllPhotos() const;
  // Gives the photos in order to the photo elements bottom first, stopping
  // after the last photo.
  void setPhotosFromArray(const std::vector<imageRef>& photos);
  // Appends the image of every clip-art element (nil included) and the
  // frame of every photo element that has one, bottom first.
  void gatherAllImages(std::vector<imageRef>& list) const;
  // For every photo element with a photo: drops the photo's cached preview,
  // then has the element rebuild its own.
  void resetPhotoPreviews();
  bool hasElements() const { return !item.empty(); }

  // Draws the page into the context at the scale (page units to context
  // units), the one way a page reaches a screen, a card image or paper:
  // in the editing mode first a white page rectangle; then every element
  // that is not hidden, bottom first, each through its Draw with a paint
  // record of its own (scale, mode, and editingContent true only for the
  // selected element while its content is edited, which the editing mode
  // leaves out for the editor to draw); in the editing mode last the
  // snapping guides of a drag, magenta, one device pixel wide with a dot
  // at each end. The context's transform and clip are the caller's and no
  // state is saved; the fill and stroke colours and the line width set
  // here stay set. A page of no document or a document without a page
  // size raises NilObjectException before anything is drawn; an element's
  // error passes on at once, the elements below it drawn. Yields to the
  // other cooperative threads between elements and between guides.
  void drawPage(const CoreGraphics::contextPtr& c, double scale, drawMode mode);

  std::string className() const override { return "pageLayout.page"; }

 protected:
  CFDictionaryPtr getSettings() override;
  // Takes "ID" (kept when absent) and appends the elements of "items";
  // entries that are no dictionary or name no element kind are skipped.
  // Missing "items" raises NilObjectException, "items" that is no array
  // TypeMismatchException; the elements are kept then.
  void setSettings(const CFDictionaryPtr& d) override;

 private:
  pagePtr self();
  // The topmost element that `accept` takes and whose body holds the point.
  template <class Accept>
  elementPtr topmostAt(const CoreGraphics::pointPtr& point, Accept accept) const;
  std::weak_ptr<layoutDocument> mparent;
};

// A new page with the dictionary loaded; a nil dictionary leaves it as made.
pagePtr createPageFromCFDictionary(const CFDictionaryPtr& dictionary);

}  // namespace pageLayout
