#pragma once
// The photo holder: one photo of the user's, shown through the opening of
// an optional decorative frame (or through the element's whole box), with
// an optional corner rounding, a zoom over the size that just covers the
// opening, a pan position, a quarter-turn rotation and a photo effect. An
// empty holder shows a placeholder on the editing canvas, white in other
// drawings, and the style sample photo while ignorePhotos is on.
//
// Image settings, in this order: "frame" (the frame's UUID, only with a
// frame), "bevel", "offSet" ([X, Y], only with an offset), "userScale",
// "stretchFrameToFit", "photoRotation", "photoEffect". A missing key keeps
// the field; a frame UUID the registry does not hold, or a "frame" that is
// no text, gives no frame; a malformed "offSet" is ignored (both logged
// with the element's identifier). A photo left without an offset gets
// (0.5, 0.5).
//
// Named values (ignoring case): "offset" (a copy; the settings' "offSet"
// reaches it), "photoRotation", "frame", "userScale", "stretchFrameToFit",
// "bevel", "photoEffect" and "photo" (below). Writing records no undo and
// redraws nothing.
//
// Photos the holder lets go of (a new photo, or "photo" set to nothing)
// stay counted in a list of earlier photos with their caches dropped, so
// that undoing "Change Photo" finds them again by UUID; the destructor
// releases the current photo and each earlier one once.
#include <cstdint>
#include <functional>
#include <vector>

#include "graphics/Geometry.h"
#include "graphics/image.h"
#include "graphics/path.h"
#include "images/imageCoreElement.h"
#include "images/photoGeometry.h"
#include "platform/framework/Dictionary.h"
#include "platform/framework/Localized.h"

namespace pageLayout {

class photoElement : public imageCoreElement {
 public:
  // A new border settings object and an empty effectIconCache.
  photoElement();
  // Releases the earlier photos once each (the base releases the current
  // one).
  ~photoElement() override;

  // The frame picture drawn around the photo; nil for none.
  imageManagement::imageRefPtr frame;
  // Pan position in the opening, each axis 0 to 1 (0.5 centres); nil until
  // a photo is set or settings are read.
  CoreGraphics::pointPtr offset;
  // How far the drawn photo exceeds its opening, in the device units of
  // the last drawing that had a photo; nil before the first.
  CoreGraphics::sizePtr imageFat;
  // The pan drag: the press point and imageFat × offset at the press.
  CoreGraphics::rect dragInfo;
  // Corner rounding of the opening, percent of half its shorter side.
  int32_t bevel = 0;
  // Zoom over the covering size; 1 just covers the opening.
  float userScale = 1.0f;
  bool stretchFrameToFit = false;
  // Quarter turns counter-clockwise (0 to 3; other values turn nothing).
  int32_t photoRotation = 0;
  // The screen preview with the rotation and the effect applied; nil
  // without a photo.
  CoreGraphics::imagePtr myPreview;
  // A photoEffectEngine effect; 0 none.
  int32_t photoEffect = 0;
  // Effect icons of this photo kept by the effect palette (effect number
  // to picture); nil after flushPreview.
  framework::DictionaryPtr effectIconCache;
  // Photos let go of and still counted (see above).
  std::vector<imageManagement::imageRefPtr> earlierPhotos;

  // Shared by every photo element.
  //
  // The placeholder picture, loaded once from the resources.
  static CoreGraphics::imagePtr missingPhotoImage;
  // True while files are dragged over the card editor.
  static bool showDropImage;
  // The style sample photo, loaded on first need until
  // releaseStyleSampleImage.
  static CoreGraphics::imagePtr styleSampleImage;
  // Draws masks and the opening's outline instead of clipping to them.
  static bool debugMask;

  // handleContentMouseEvents = validImage().
  virtual void updateEditable();
  // Makes ref the photo (not retained; one of the earlier photos leaves
  // that list with its count): the photo held before joins the earlier
  // photos; offset (0.5, 0.5), imageFat (0, 0), userScale 1 and
  // rotation 0; frame, bevel, stretching and effect stay; then
  // updateEditable, updatePreview and a new empty effectIconCache. Records
  // no undo.
  virtual void setPhoto(const imageManagement::imageRefPtr& ref);
  // myPreview = convertImage of the photo's screen image; nil when there
  // is none.
  virtual void updatePreview();
  // Turn the photo a quarter counter-clockwise ("Rotate Photo Left", 3
  // becomes 0) or clockwise ("Rotate Photo Right", below 0 becomes 3),
  // recording the rotation first; then updatePreview. Without an undo
  // engine they raise NilObjectException and change nothing.
  virtual void rotateLeft();
  virtual void rotateRight();
  // myPreview and effectIconCache become nil.
  virtual void flushPreview();

  // The image turned by photoRotation and processed by photoEffect; nil for
  // nil, and when a step gives nothing or raises.
  CoreGraphics::imagePtr convertImage(const CoreGraphics::imagePtr& picture);

  // What applies an effect: photoEffectEngine::processImage unless a test
  // puts another in its place (an empty function puts it back).
  using effectProcessor =
      std::function<CoreGraphics::imagePtr(const CoreGraphics::imagePtr& picture, int32_t effect, bool flag)>;
  static void setEffectProcessor(effectProcessor processor);

  static FRAMEWORK_K(Title, "photoElement.Title", "Photo")
      // "Snapfit Style Sample Photo.jpg" of the resources, read anew at each
      // call; nil when it cannot be opened.
      static CoreGraphics::imagePtr loadStyleSampleImage();
  static void releaseStyleSampleImage();

  std::string className() const override { return "pageLayout.photoElement"; }

 protected:
  framework::String getTypeID() override { return "pageLayout.photoFrameElement"; }
  framework::String getTitle() override { return Title(); }
  bool handlesPaint() const override { return true; }
  void Paint(const CoreGraphics::contextPtr& context, paintAttributes& attributes) override;

  // Panning in element coordinates (page units, y down); the scale is not
  // used. mouseDown keeps the press and records the offset as the undo
  // engine's pending change ("Move Photo within Frame"); mouseDrag moves
  // the offset (true when it changed); mouseUp keeps the record only when
  // the offset changed. Without an undo engine mouseDown and mouseUp raise
  // NilObjectException.
  bool handlesMouseDown() const override { return true; }
  void mouseDown(const CoreGraphics::pointPtr& point, double scale) override;
  bool handlesMouseDrag() const override { return true; }
  bool mouseDrag(const CoreGraphics::pointPtr& point, double scale) override;
  bool handlesMouseUp() const override { return true; }
  void mouseUp(const CoreGraphics::pointPtr& point, double scale) override;

  // After the base: a photo without an offset gets (0.5, 0.5).
  void setElementSettings(const CFDictionaryPtr& settings) override;
  CFDictionaryPtr getImageSettings() override;
  bool handlesSetImageSettings() const override { return true; }
  void setImageSettings(const CFDictionaryPtr& settings) override;
  framework::Variant getImageProperty(const framework::String& name) override;
  bool setImageProperty(const framework::String& name, const framework::Variant& value) override;

 private:
  // The photo's "photo" value: placement and UUID, or nil.
  framework::Variant photoValue();
  void setPhotoValue(const framework::Variant& value);
  // Moves the photo (when there is one) to the earlier photos.
  void letGoOfPhoto();
  void recordRotation(const char* caption);
  const CoreGraphics::pointPtr& placedOffset();
  std::shared_ptr<undoControl> needUndoEngine(const char* operation);
  serializableObjectPtr self();
  // The first image of the resources file of that name; nil when it cannot
  // be opened.
  static CoreGraphics::imagePtr resourceImage(const char* name);

  // Drawing.
  photoGeometry::frameInput frameOf(const CoreGraphics::imagePtr& framePicture) const;
  CoreGraphics::imagePtr photoToDraw(drawMode mode);
  // Sets the clip of the opening and answers its path.
  CoreGraphics::pathPtr clipOpening(const CoreGraphics::contextPtr& context, const photoGeometry::layout& geometry,
                                    bool hasFramePicture);
  // False when the sample photo is needed but cannot be had.
  bool fillOpening(const CoreGraphics::contextPtr& context, const paintAttributes& attributes,
                   const CoreGraphics::imagePtr& photo, const photoGeometry::layout& geometry);
  void drawPlaceholder(const CoreGraphics::contextPtr& context, const photoGeometry::layout& geometry, bool overPhoto);
  void drawEditingOverlay(const CoreGraphics::contextPtr& context, const paintAttributes& attributes,
                          const CoreGraphics::imagePtr& photo, const CoreGraphics::rect& photoRect);
};

}  // namespace pageLayout
