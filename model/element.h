#pragma once
// The abstract base of every item a card page holds: shapes, lines, text
// boxes, balloons, clip-art and framed photos. It keeps what they share:
// four corner points and a rotation that place the item on the page, the
// opacity, the drop shadow, the blend mode, an optional fill and outline,
// weak links to its page and its undo engine, and its saved dictionary.
//
// Geometry. Page coordinates are 32-bit floats, x to the right, y down.
// A direction is in degrees from +y towards +x (0 down the page, 90 right,
// 180 up, 270 left); the point at distance d from P in direction a is
// (P.X + d sin a, P.Y + d cos a). topLeft and bottomRight are the saved
// diagonal; topRight and bottomLeft are derived from them and the rotation.
// The rotation turns the element about its centre, counter-clockwise as
// the page is shown for a positive angle. A direction between coincident
// points counts as 0, so a collapsed element keeps every point on topLeft
// and stays finite. Operations never change a point object in place: they
// store new ones, so a point read earlier keeps its coordinates.
//
// Saved dictionary, in this order: "topLeft", "bottomRight" ([x, y]),
// "rotation", "alpha", "border" and "fill" (when the element has them),
// "shadowAngle", "shadowBlur", "shadowColor" (colour text),
// "shadowDistance", "elementSettings" (the kind's own dictionary, when it
// gives one), "type", "pageID" (when on a page), "blendMode", and then
// "_objectID".
//
// Kinds take part through the protected events, whose defaults answer
// "not handled" (nil, the empty text, false). Where the element must know
// before it raises an event, the kind also answers the matching handles…
// predicate with true.
//
// The page holds its elements strongly; each element names its page and
// its undo engine weakly. Main thread (or a cooperative thread that never
// runs beside it); nothing here locks.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bridge/cf/CFDictionary.h"
#include "graphics/CGColor.h"
#include "graphics/Geometry.h"
#include "graphics/context.h"
#include "graphics/paintAttributes.h"
#include "graphics/path.h"
#include "model/borderSetter.h"
#include "model/fillSetter.h"
#include "model/serializableObject.h"
#include "platform/framework/String.h"
#include "platform/framework/Variant.h"

class undoControl;

namespace pageLayout {

class page;
class element;
using elementPtr = std::shared_ptr<element>;

class element : public serializableObject {
 public:
  // Hit codes of hitPoint.
  enum hitCode : int32_t {
    kHitNothing = 0,
    // 1 to 4 the corner handles from the top left clockwise, 5 the rotation
    // handle.
    kHitTopLeft = 1,
    kHitTopRight = 2,
    kHitBottomRight = 3,
    kHitBottomLeft = 4,
    kHitRotation = 5,
    kHitBody = 6,
    kHitContent = 7,
    // 20 + i: the element's additional point i.
    kHitAdditionalPoint = 20,
  };

  // The named value of additional point i is this prefix followed by the
  // decimal hit code 20 + i.
  static constexpr const char* kAdditionalPointPrefix = "pageLayout.element.additionalPoints";
  // How near, in page units, a point must be to a handle to hit it: less
  // than this from topLeft, at most this (allowing for the rounding of
  // derived corners) from the other handles.
  static constexpr float kHitTolerance = 5;

  // A random object identifier and an opaque black shadow colour; no
  // corners, fill or border (kinds that have them make them).
  element();
  ~element() override = default;

  // Page positions of the corners, already turned by the rotation; nil
  // until the element is given its corners.
  CoreGraphics::pointPtr topLeft;
  CoreGraphics::pointPtr bottomRight;
  CoreGraphics::pointPtr topRight;
  CoreGraphics::pointPtr bottomLeft;
  // Degrees, behind rotation().
  float mrotation = 0;
  // Opacity, 1 opaque.
  float Alpha = 1;
  // True for kinds whose content takes pointer input of its own.
  bool handleContentMouseEvents = false;
  // True while another view stands in for the element (the in-place text
  // editor hides the text element it edits); the page drawing skips it.
  bool hidden = false;
  // Extra control points of a kind, in page coordinates; point i answers to
  // hit code 20 + i.
  std::vector<CoreGraphics::pointPtr> additionalPoints;
  // The outline and the fill, for kinds that have them; nil otherwise.
  borderSetterPtr border;
  fillSetterPtr fill;
  // The colour of the drop shadow, alpha included.
  CGColorPtr shadowColor;
  // Length of the shadow's offset in page units.
  double shadowDistance = 0;
  // Direction of the shadow's offset, degrees.
  float shadowAngle = 0;
  // Blur radius in page units.
  double shadowBlur = 0;
  // The outline of the editable content in page coordinates, for kinds
  // that have one; nil otherwise.
  CoreGraphics::pathPtr contentEditingPath;
  // True for kinds defined by topLeft and bottomRight alone (the line).
  bool onlyTwoPoints = false;
  // The blend mode the element draws with; 0 normal.
  CoreGraphics::blendMode layerBlendMode = CoreGraphics::blendMode(0);

  // An angle in degrees added to every element's shadowAngle when a shadow
  // is set (printing turns it with the page it draws on the sheet); 0
  // otherwise.
  static double shadowOffset;

  // The page that holds the element, or nil when none was set or it is gone.
  std::shared_ptr<page> parent() const { return mparent.lock(); }
  // Stores a new weak reference (nil included); the page's list is not
  // changed.
  void parent(const std::shared_ptr<page>& holder) { mparent = holder; }

  // The undo engine that records the element's changes, or nil when none was
  // set or it is gone. The element holds it weakly.
  std::shared_ptr<undoControl> undoEngine() const { return mundoEngine.lock(); }
  void undoEngine(const std::shared_ptr<undoControl>& engine) { mundoEngine = engine; }

  // mrotation.
  float rotation() const { return mrotation; }
  // Turns every corner and additional point about the centre by the change
  // and stores the angle as given (no reduction to 0–360).
  void rotation(float degrees);
  // A new point at the middle of the topLeft–bottomRight diagonal.
  CoreGraphics::pointPtr center() const;
  // Moves every corner and additional point by the offset from the old
  // centre to the given one.
  void center(const CoreGraphics::pointPtr& newCenter);
  // True when shadowBlur or shadowDistance is above 0, whatever the colour.
  bool shadow() const { return shadowBlur > 0 || shadowDistance > 0; }

  // The overridable operations. A missing corner raises NilObjectException.
  //
  // Derives topRight and bottomLeft from topLeft, bottomRight and the
  // rotation.
  virtual void calcTopRightAndBottomLeft();
  // Draws the selection frame (in the highlight ring colour), the 10 × 10
  // squares of the corners and additional points and the rotate circle of
  // diameter 20, all in drawing units at the attributes' scale. A two-point
  // element shows its two end squares only; in content-editing mode only
  // the frame is drawn.
  virtual void DrawDragHandles(const CoreGraphics::contextPtr& context, const paintAttributes& attributes);
  // Distance from topLeft to topRight, and to bottomLeft.
  virtual float Width();
  virtual float Height();
  // Derives topLeft and bottomRight from bottomLeft, topRight and the
  // rotation.
  virtual void calcTopLeftAndBottomRight();
  // Draws the element at the attributes' scale: saves the context's state,
  // moves and turns it into the element's own space (a two-point element
  // stays in page space), applies the opacity and blend mode, sets the
  // attributes' bounds to (0, 0, width × scale, height × scale), raises
  // Paint and restores the state. Errors raised while painting reach the
  // caller; the state is restored first. A nil context raises
  // NilObjectException.
  virtual void Draw(const CoreGraphics::contextPtr& context, paintAttributes& attributes);
  // The hit code of a point in page units: 1 to 5 near a corner or the
  // rotation handle (tested first: topLeft, bottomRight, topRight,
  // bottomLeft, rotation), 20 + i near additional point i, 6 inside the
  // outline, 7 inside contentEditingPath (only when checkContent is true),
  // 0 otherwise. A two-point element answers 1, 3, 6 (a band 10 wide along
  // the segment) or 0.
  virtual int32_t hitPoint(const CoreGraphics::pointPtr& point, bool checkContent);
  // Places topLeft at the rectangle's origin with its width and height,
  // keeping the rotation.
  virtual void setSizeFromRect(const CoreGraphics::rect& r);
  // Pointer input in page coordinates, handed to the kind in element-local
  // coordinates (origin at the unturned topLeft) when it handles it.
  virtual void handleMouseDown(const CoreGraphics::pointPtr& point, double scale);
  // The kind's answer; false when it does not handle drags.
  virtual bool handleMouseDrag(const CoreGraphics::pointPtr& point, double scale);
  // The kind's answer; false when it does not handle keys.
  virtual bool handleKeyDown(const framework::String& key);
  // Raises updateAdditionalPoint(code − 20, point) when the code names an
  // existing additional point; otherwise does nothing. The point stays in
  // page coordinates.
  virtual void handleUpdateAdditionalPoint(int32_t code, const CoreGraphics::pointPtr& point);
  // The kind's title; the empty text when it gives none.
  virtual framework::String elementTitle();
  // Distance from the centre to topLeft.
  virtual float radius();
  // Multiplies every point by the factor's width horizontally and its
  // height vertically (about the page origin), derives the other corners
  // and raises sizeAdjusted when the kind handles it. A nil factor raises
  // NilObjectException.
  virtual void adjustElementSize(const CoreGraphics::sizePtr& factor);
  virtual void handleMouseUp(const CoreGraphics::pointPtr& point, double scale);
  // Sets the element's shadow on the context when it is visible (scaled
  // distance or blur above 0 and a colour alpha above 0): angle
  // shadowAngle + shadowOffset, distance and blur times the scale. Nothing
  // is set or cleared otherwise.
  virtual void setShadow(const CoreGraphics::contextPtr& context, double scale);
  // The smallest upright rectangle holding the corners and additional
  // points (topLeft and bottomRight only for a two-point element).
  virtual CoreGraphics::rect boundingBox();
  // (topLeft.X, topLeft.Y, Width, Height): the size upright at topLeft.
  virtual CoreGraphics::rect getRect();
  // Records, as the undo engine's pending change, the value that a grab
  // of the hit code will change: "topLeft" … "bottomLeft" for 1 to 4
  // ("Resize <title>"), "rotation" for 5 ("Rotate <title>"), "center" for 6
  // ("Move <title>"), the additional point's name for any other code
  // ("Adjust Point"). Without an undo engine it raises NilObjectException
  // and records nothing.
  virtual void prepareMoveResizeUndo(int32_t code);

  // The rectangle r grown on every side by how far a stroke of the
  // element's border reaches beyond its path at the scale: the scaled
  // width × 5 (half the width at miter limit 10); r itself without a
  // border. Shadowed kinds bound their transparency layer with it, so the
  // outer half of the outline and thin axis-aligned paths keep their
  // shadow.
  CoreGraphics::rect growByStrokeReach(const CoreGraphics::rect& r, double scale) const;

  std::string className() const override { return "pageLayout.element"; }

 protected:
  // The element's answers to the persisted object's events: the saved
  // dictionary and the shared named values. Element kinds answer the
  // element events below rather than replacing these.
  //
  // A missing corner or shadow colour raises NilObjectException.
  CFDictionaryPtr getSettings() override;
  // Loads in this order: "alpha", "rotation" (the angle only), the kind's
  // "elementSettings" (when it handles them), "topLeft" and "bottomRight"
  // (then derives the other corners), "border", "fill", "shadowAngle",
  // "shadowBlur", "shadowColor", "shadowDistance", a legacy "shadow" false
  // (the shadow colour becomes transparent) and "blendMode" (0 when
  // absent). Other missing keys keep the current value. A missing corner
  // raises NilObjectException and a missing or unreadable "shadowColor"
  // UnsupportedFormatException; what was loaded before stays loaded. An
  // entry of the wrong kind raises TypeMismatchException.
  void setSettings(const CFDictionaryPtr& d) override;
  // The shared names, matched ignoring case: "topLeft", "topRight",
  // "bottomRight", "bottomLeft", "rotation", "alpha", "center", "shadow"
  // (read only), "shadowAngle", "shadowBlur", "shadowColor",
  // "shadowOpacity" (0 to 100), "shadowDistance", "borderWidth",
  // "borderType", "borderColor", "fillType", "fillGradientDirection",
  // "fillColor", "fillSecondColor", "rect" ([x, y, width, height]) and the
  // additional-point prefix followed by a hit code. Points and colours are
  // handed out and taken without copying. Other names go to the kind.
  //
  // Border names without a border raise NilObjectException, and so do the
  // fill's names without a fill except reading "fillColor" and
  // "fillSecondColor", which give nil. An additional point outside the
  // list raises OutOfBoundsException.
  framework::Variant getValue(const framework::String& name) override;
  // Writing nil to a point, "shadowColor", "borderColor", "fillColor" or
  // "fillSecondColor" raises NilObjectException, and an object of the wrong
  // class TypeMismatchException; the old value stays either way.
  bool setValue(const framework::String& name, const framework::Variant& value) override;

  // The element events, in their declaration order.
  //
  // Draws the content into attributes.bounds, in drawing units; raised by
  // Draw when handlesPaint() is true.
  virtual bool handlesPaint() const { return false; }
  virtual void Paint(const CoreGraphics::contextPtr& context, paintAttributes& attributes) {
    (void)context;
    (void)attributes;
  }
  // The kind's own settings, saved under "elementSettings"; nil saves none.
  virtual CFDictionaryPtr getElementSettings() { return nullptr; }
  // Loads the kind's own settings; raised only when
  // handlesSetElementSettings() is true.
  virtual bool handlesSetElementSettings() const { return false; }
  virtual void setElementSettings(const CFDictionaryPtr& settings) { (void)settings; }
  // The type identifier the element factory maps back to the kind.
  virtual framework::String getTypeID() { return {}; }
  // Pointer events in element-local coordinates.
  virtual bool handlesMouseDown() const { return false; }
  virtual void mouseDown(const CoreGraphics::pointPtr& point, double scale) {
    (void)point;
    (void)scale;
  }
  virtual bool handlesMouseDrag() const { return false; }
  // True when the kind used the drag.
  virtual bool mouseDrag(const CoreGraphics::pointPtr& point, double scale) {
    (void)point;
    (void)scale;
    return false;
  }
  // True when the kind used the key.
  virtual bool keyDown(const framework::String& key) {
    (void)key;
    return false;
  }
  // Moves additional point index to the page point.
  virtual bool handlesUpdateAdditionalPoint() const { return false; }
  virtual void updateAdditionalPoint(int32_t index, const CoreGraphics::pointPtr& point) {
    (void)index;
    (void)point;
  }
  // The localised display name of the kind.
  virtual framework::String getTitle() { return {}; }
  // Declared for kinds that let go of resources for good; nothing raises
  // it yet.
  virtual void deleted() {}
  // Scales the kind's own measures after adjustElementSize.
  virtual bool handlesSizeAdjusted() const { return false; }
  virtual void sizeAdjusted(const CoreGraphics::sizePtr& factors) { (void)factors; }
  virtual bool handlesMouseUp() const { return false; }
  virtual void mouseUp(const CoreGraphics::pointPtr& point, double scale) {
    (void)point;
    (void)scale;
  }
  // The kind's named values; nil and false for names it does not know.
  virtual framework::Variant getElementValue(const framework::String& name) {
    (void)name;
    return {};
  }
  virtual bool setElementValue(const framework::String& name, const framework::Variant& value) {
    (void)name;
    (void)value;
    return false;
  }

 private:
  // The middle of the bottom edge, in page coordinates.
  CoreGraphics::pointPtr rotateHandle();
  // The page point in element-local coordinates.
  CoreGraphics::pointPtr convertLocation(const CoreGraphics::pointPtr& point);
  // True when the name starts with the additional-point prefix (ignoring
  // case); index is then the suffix's hit code − 20, not checked against
  // the list.
  static bool additionalPointIndex(const framework::String& name, int32_t& index);
  CoreGraphics::pointPtr& additionalPointAt(int32_t index, const char* operation);
  // The border or fill; NilObjectException when the element has none.
  borderSetter& needBorder(const char* operation) const;
  fillSetter& needFill(const char* operation) const;

  std::weak_ptr<page> mparent;
  std::weak_ptr<undoControl> mundoEngine;
};

}  // namespace pageLayout
