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
#include "model/selectedPiece.h"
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

  // The card editor's pointer input. The canvas hands each press, drag and
  // release on the page it shows to these, with the pointer in canvas
  // pixels and the preview scale (canvas pixels per page unit). The
  // selection is the document's selItem; presses and releases on a page of
  // no document raise NilObjectException.
  //
  // The page position of a canvas position: (x − drawOffSet) ÷ scale in
  // double precision, as a new point (a nil drawOffSet counts as the
  // origin).
  virtual CoreGraphics::pointPtr convertMouseLocation(int32_t x, int32_t y, double scale);
  // A press: the topmost element whose hitPoint (without the content
  // outline) is not 0 is hit. Nothing hit clears the selection and answers
  // false. A press on the selected element keeps its record: a second
  // press within the double-click interval (tick difference, wrapping,
  // below CoreFoundation::DoubleClickTime) on the body, when the element
  // handles content mouse events and the stored hit code is the body too,
  // toggles contentEditingMode; in content-editing mode the press goes to
  // the element, otherwise hitLocation, offset and lastMouseDown (the
  // current ticks) are stored. lastMouseDown is 0 only after a double
  // click that turned content editing on. Any other element is selected
  // anew with its hit code and offset. Answers true when an element was
  // hit.
  virtual bool MouseDown(int32_t x, int32_t y, double scale);
  // A drag event: false without a document or a selection; the element's
  // own answer in content-editing mode; otherwise true. The drag starts at
  // the first event strictly more than 3 page units from the press
  // (without moving; Option or Ctrl held on the body duplicates the element
  // first when it has an undo engine, and originalAspectRatio is taken);
  // later events resize by the grabbed corner (adjustCorner), rotate (the
  // direction from the centre, in 15° steps with Shift; the pointer on the
  // centre keeps the rotation), move (pointer − offset, clamped and
  // snapped, with Shift locked to one axis through the record's center) or
  // move the additional point of the hit code.
  virtual bool MouseDrag(int32_t x, int32_t y, double scale);
  // Makes a new selection record for the element: its centre, rotation and
  // this page's ID. A nil element raises NilObjectException.
  virtual void selectItem(const elementPtr& e);
  // Ends the gesture: in content-editing mode the release goes to the
  // element; draggingStatus 0, guides hidden and emptied. Without a
  // document or a selection nothing changes.
  virtual void MouseUp(int32_t x, int32_t y, double scale);

  // Keys typed on the canvas (the canvas's key texts; only the first
  // character's code counts), with the Shift key read at the moment:
  // Backspace (8) and Delete (127) delete the selected element, the arrows
  // (28 to 31) move its centre one unit, kept on the page (no undo), Tab
  // (9) selects the next element up the stacking order, with Shift the
  // next one down, stopping at both ends. Answers whether the key was
  // handled: false without a selection, for other keys, for Tab on a page
  // without elements and for an arrow without a selected element; in
  // content-editing mode the element's own answer.
  virtual bool keyDown(const framework::String& key);
  // Removes the selected element (found on this page by identity), records
  // it on the element's undo engine as "<caption> <title>" and sends
  // tqNotificationCenter::kPageElementDeleted (element, page). Without a
  // selected element on this page nothing happens; without an undo engine
  // nothing is removed and "pageLayout.page.deleteSelectedItem" is logged
  // with the reason.
  virtual void deleteSelectedItem(const framework::String& caption);
  // The stacking-order moves of moveSelectedElement.
  enum moveCode : int32_t { kMoveBackwards = 0, kMoveForwards = 1, kMoveToBack = 2, kMoveToFront = 3 };
  // Moves the selected element one step down or up, or to the bottom or
  // the top, records a move that changed its index on its undo engine
  // (the caption alone, with the index before) and sends
  // tqNotificationCenter::kPageSelectedPieceZOrderChanged (element, page),
  // also when nothing moved. Nothing at all happens without a selected
  // element on this page or without its undo engine; another code moves
  // nothing.
  virtual void moveSelectedElement(int32_t code);

  // Resizes the selected element while a corner is dragged: the location
  // snapped by findGuidelinesForlocation becomes corner `corner` (0 top-
  // left, 1 top-right, 2 bottom-right, 3 bottom-left; a line takes 0, its
  // start, or 2, its end). A rectangle keeps the opposite corner and the
  // rotation, each unrotated side at least 20 units, and with Shift the
  // height at width × originalAspectRatio (the measured height when that is
  // not finite). A line end straightens onto the other end's X or Y within
  // 5 units (a guide segment each) and stays on the page. Answers whether
  // the bounding box changed. Without a document, selection or selected
  // element it raises NilObjectException; another corner number
  // OutOfBoundsException.
  bool adjustCorner(const CoreGraphics::pointPtr& location, int32_t corner);
  // The centre the element should get for the proposed one: kept on the
  // page, then, with snapping on, snapped within 5 units to the edges and
  // middles of the other elements' bounding boxes, the page's centre lines
  // and the page edges, each alignment but the page edges recorded in
  // guideLines (emptied first). With snapping off guideLines is untouched.
  // Answers a new point; the element and the proposed point are unchanged.
  virtual CoreGraphics::pointPtr clampObjectWithinPage(const elementPtr& e, const CoreGraphics::pointPtr& proposed);
  // A dragged corner's location snapped within 5 units to the page's centre
  // lines and edges and to the corners and centres of the elements other
  // than the selected one; guideLines is emptied first and holds each
  // alignment but the page edges. With snapping off it answers the given
  // point itself, otherwise a new one.
  CoreGraphics::pointPtr findGuidelinesForlocation(const CoreGraphics::pointPtr& location);
  // True when the user turned snapping off ("disableSnapToGuides"), read
  // afresh.
  static bool snappingDisabled();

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
  // The document, or NilObjectException naming the operation.
  std::shared_ptr<layoutDocument> requireDocument(const char* operation) const;
  // The index of the element in item by identity, or -1.
  int32_t indexOf(const elementPtr& e) const;
  // The page size (W × H) of the document, or NilObjectException.
  CoreGraphics::size requirePageSize(const char* operation) const;
  void duplicateSelectedElement(selectedPiece& selection);
  // The coordinate kept within 0 and the limit; not a number gives 0, so
  // nothing placed on the page becomes one.
  static float keptWithin(float value, float limit);
  // The topmost element that `accept` takes and whose body holds the point.
  template <class Accept>
  elementPtr topmostAt(const CoreGraphics::pointPtr& point, Accept accept) const;
  std::weak_ptr<layoutDocument> mparent;
};

// A new page with the dictionary loaded; a nil dictionary leaves it as made.
pagePtr createPageFromCFDictionary(const CFDictionaryPtr& dictionary);

}  // namespace pageLayout
