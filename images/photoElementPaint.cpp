// The photo element's drawing.
#include <algorithm>
#include <cmath>
#include <string>

#include "graphics/CGColor.h"
#include "graphics/RAWCoreGraphics.h"
#include "graphics/graphicsMath.h"
#include "graphics/printErrorMessages.h"
#include "images/frameDataObject.h"
#include "images/photoElement.h"
#include "model/borderSetter.h"
#include "platform/framework/ScopeExit.h"
#include "platform/framework/SystemLog.h"

namespace pageLayout {

namespace {

const char* const kPaint = "pageLayout.photoElement.Paint";
const char* const kPlaceholderName = "Photo-Holder-background-(damnit).jpg";

// Written as "not greater than 0" so that a side that is not a number also counts as empty.
bool isEmpty(const CoreGraphics::rect& r) { return !(r.width > 0) || !(r.height > 0); }

CoreGraphics::pathPtr rectanglePath(const CoreGraphics::rect& r) {
  const CoreGraphics::pathPtr p = CoreGraphics::createPath();
  p->addRect(r);
  return p;
}

// Applies y -> 2 F.y + F.height - y, which maps F onto itself mirrored top
// to bottom; applying it twice gives the identity.
void mirrorOver(const CoreGraphics::contextPtr& context, const CoreGraphics::rect& F) {
  // With F.y 10 and F.height 20 the shift is 40, so y 10 goes to 30 and 30 to 10. Flipping first
  // would send 10 to -50 instead.
  RAWCoreGraphics::CGContextTranslateCTM(context->ID(), 0, 2.0 * double(F.y) + double(F.height));
  RAWCoreGraphics::CGContextScaleCTM(context->ID(), 1, -1);
}

// Frame masks come upside down from the image references (their mask is
// built mirrored); mapping them mirrored onto the frame rectangle lines
// them up with the frame picture.
void clipToMaskOnFrame(const CoreGraphics::contextPtr& context, const CoreGraphics::imagePtr& mask,
                       const CoreGraphics::rect& F) {
  // The second mirroring restores the coordinates for later drawing. The clip stays where it was
  // set, since Core Graphics does not move it with later transforms.
  mirrorOver(context, F);
  context->clipToMask(mask, F);
  mirrorOver(context, F);
}

void drawMaskOnFrame(const CoreGraphics::contextPtr& context, const CoreGraphics::imagePtr& mask,
                     const CoreGraphics::rect& F) {
  mirrorOver(context, F);
  context->drawImage(mask, F);
  mirrorOver(context, F);
}

}  // namespace

// A non-nil framePicture must come from frame, which is read here without a check of its own;
// Paint keeps to that.
photoGeometry::frameInput photoElement::frameOf(const CoreGraphics::imagePtr& framePicture) const {
  photoGeometry::frameInput input;
  if (!framePicture || !frame->frameData) return input;  // a picture without frame data is no frame
  input.present = true;
  input.width = float(framePicture->Width());
  input.height = float(framePicture->Height());
  input.stretchToFit = stretchFrameToFit;
  input.maskUsage = frame->frameData->maskUsage;
  input.drawRect = frame->frameData->drawRect;
  return input;
}

// Modes other than full resolution draw the stored preview. Full resolution converts the photo
// anew at each drawing, so rotation and effect are taken from the fields at that moment.
CoreGraphics::imagePtr photoElement::photoToDraw(drawMode mode) {
  if (ignorePhotos()) return nullptr;
  if (mode != drawMode::fullResolution) return myPreview;
  if (!image) return nullptr;
  const CoreGraphics::imagePtr full = image->getImage(drawMode::fullResolution);
  if (!full)
    printErrorMessages::postMessage(
        kPaint, "image ID: " + image->UUID.toUTF8() + ", failed to return the high resolution image.");
  const CoreGraphics::imagePtr converted = convertImage(full);
  if (!converted)
    printErrorMessages::postMessage(kPaint, "Something went wrong with processing the photo effect: \"" +
                                                std::to_string(photoEffect) + "\" rotation: \"" +
                                                std::to_string(photoRotation) + "\"");
  return converted;
}

// Usage 2 clips to a separate mask image, usage 1 to the frame picture itself. The window path
// then narrows the clip further, since successive clips intersect. The bevel counts only when no
// mask was used, which includes a mask that could not be had. The clip is left in place, so the
// caller must save the drawing state first.
CoreGraphics::pathPtr photoElement::clipOpening(const CoreGraphics::contextPtr& context,
                                                const photoGeometry::layout& geometry, bool hasFramePicture) {
  const imageManagement::frameDataObjectPtr data = frame ? frame->frameData : nullptr;
  bool masked = false;
  if (data && data->maskUsage == 2 && data->maskImage && !isEmpty(geometry.frameRect)) {
    if (const CoreGraphics::imagePtr mask = data->maskImage->getImage(drawMode::editing)) {
      if (debugMask)
        drawMaskOnFrame(context, mask, geometry.frameRect);
      else
        clipToMaskOnFrame(context, mask, geometry.frameRect);
      masked = true;
    }
  } else if (hasFramePicture && data && data->maskUsage == 1) {
    if (const CoreGraphics::imagePtr mask = frame->getImage(drawMode::editing)) {
      clipToMaskOnFrame(context, mask, geometry.frameRect);
      masked = true;
    }
  }
  CoreGraphics::pathPtr opening;
  const CoreGraphics::rect& W = geometry.window;
  if (masked || !(bevel > 0)) {
    opening = rectanglePath(W);
  } else {
    opening = CoreGraphics::createPath();
    // The radius is a share of half the shorter side: a window of 200 by 100 with bevel 50 gives
    // 100 / 2 * 50 / 100 = 25.
    opening->addRoundRect(W, float(double(std::min(W.width, W.height)) / 2 * double(bevel) / 100));
  }
  context->addPath(opening);
  if (debugMask)
    context->strokePath();
  else
    context->clipToPath();
  return opening;
}

// Without a photo, editing draws nothing here because Paint adds the placeholder next. Other modes
// cover the whole clip, in white or with the sample, which gets this element's own rotation and
// effect.
bool photoElement::fillOpening(const CoreGraphics::contextPtr& context, const paintAttributes& attributes,
                               const CoreGraphics::imagePtr& photo, const photoGeometry::layout& geometry) {
  if (photo) {
    context->drawImage(photo, geometry.photoRect);
    return true;
  }
  if (attributes.drawMode == drawMode::editing) return true;
  const CoreGraphics::rect clip = context->getClipBounds();
  if (!ignorePhotos()) {
    context->fillColor(CGColor::White());
    context->fillRect(clip);
    return true;
  }
  if (!styleSampleImage) styleSampleImage = loadStyleSampleImage();
  const CoreGraphics::imagePtr sample = convertImage(styleSampleImage);
  if (!sample) return false;
  context->drawImage(sample, photoGeometry::coverFitCentred(clip, float(sample->Width()), float(sample->Height())));
  return true;
}

void photoElement::drawPlaceholder(const CoreGraphics::contextPtr& context, const photoGeometry::layout& geometry,
                                   bool overPhoto) {
  if (overPhoto) context->setAlpha(0.5f);
  // Loaded once for all elements; after a failed load the flat colour stands in and the next call
  // tries again.
  if (!missingPhotoImage) missingPhotoImage = resourceImage(kPlaceholderName);
  if (missingPhotoImage) {
    context->drawImage(missingPhotoImage,
                       photoGeometry::coverFitCentred(geometry.window, float(missingPhotoImage->Width()),
                                                      float(missingPhotoImage->Height())));
  } else {
    context->fillColor(framework::Color(0x00D8D8D8));
    context->fillRect(geometry.window);
  }
}

// Draws the whole photo half transparent, beyond the opening too, and keeps its outline in page
// units as contentEditingPath. Each corner is measured from the middle of the bounds, then placed
// at that distance around center() with the element's rotation added. At scale 2 and bounds of 200
// by 100, the middle is (50, 25) and corner (0, 0) becomes (0, 50).
void photoElement::drawEditingOverlay(const CoreGraphics::contextPtr& context, const paintAttributes& attributes,
                                      const CoreGraphics::imagePtr& photo, const CoreGraphics::rect& R) {
  context->setAlpha(0.5f);
  context->drawImage(photo, R);
  const double s = attributes.scale;
  const float H = attributes.bounds.height;
  const float c0x = float(double(attributes.bounds.width) * 0.5 / s);
  const float c0y = float(double(H) * 0.5 / s);
  const CoreGraphics::pointPtr C = center();
  const float corners[4][2] = {
      {R.x, R.y}, {R.x + R.width, R.y}, {R.x + R.width, R.y + R.height}, {R.x, R.y + R.height}};
  const CoreGraphics::pathPtr outline = CoreGraphics::createPath();
  for (int i = 0; i < 4; ++i) {
    // Device y runs upward here; page y runs downward.
    const float kx = float(double(corners[i][0]) / s);
    const float ky = float((double(H) - double(corners[i][1])) / s);
    const graphicsMath::distanceAndAngle m = graphicsMath::calcDistanceAndAngle(c0x, c0y, kx, ky);
    // An angle that is not a number counts as 0, so it cannot spread into the outline.
    const double angle = std::isnan(m.angle) ? 0.0 : m.angle;
    const CoreGraphics::pointPtr p = graphicsMath::convertLocation(C, m.distance, angle + double(rotation()));
    if (i == 0)
      outline->moveToPoint(p->X, p->Y);
    else
      outline->addLineToPoint(p->X, p->Y);
  }
  outline->closeSubPath();
  contentEditingPath = outline;
}

// Paints from back to front: photo or substitute, placeholder, border, frame, and last the editing
// overlay. The transform sends y to bounds.height - y, and the layout computed from bounds is
// drawn in those flipped coordinates.
void photoElement::Paint(const CoreGraphics::contextPtr& context, paintAttributes& attributes) {
  const CoreGraphics::rect bounds = attributes.bounds;
  RAWCoreGraphics::CGContextTranslateCTM(context->ID(), 0, bounds.height);
  RAWCoreGraphics::CGContextScaleCTM(context->ID(), 1, -1);

  const CoreGraphics::imagePtr photo = photoToDraw(attributes.drawMode);
  CoreGraphics::imagePtr framePicture = frame ? frame->getImage(attributes.drawMode) : nullptr;
  const photoGeometry::frameInput frameIn = frameOf(framePicture);
  // Dropping a picture without frame data keeps the later steps from masking with it or drawing
  // it.
  if (!frameIn.present) framePicture = nullptr;
  photoGeometry::photoInput photoIn;
  if (photo) {
    photoIn.present = true;
    photoIn.width = float(photo->Width());
    photoIn.height = float(photo->Height());
    photoIn.userScale = userScale;
    if (offset) {
      photoIn.offsetX = offset->X;
      photoIn.offsetY = offset->Y;
    }
  }
  const photoGeometry::layout geometry = photoGeometry::compute(bounds, frameIn, photoIn);
  if (photo) {
    // The next pan reads this fat. A drawing without a photo leaves the former value.
    if (!imageFat) imageFat = std::make_shared<CoreGraphics::size>();
    imageFat->width = geometry.fatWidth;
    imageFat->height = geometry.fatHeight;
  }

  if (attributes.editingContent) context->setAlpha(1.0f);
  const bool shadowed = shadow();
  if (shadowed) {
    setShadow(context, attributes.scale);
    context->beginTransparencyLayerWithRect(growByStrokeReach(bounds, attributes.scale));
  }
  {
    // Ends the layer on the early return and on exceptions too, as Core Graphics needs each begin
    // matched by an end. The clip's scope lies inside, so it closes first.
    framework::ScopeExit endLayer([&] {
      if (shadowed) context->endTransparencyLayer();
    });
    CoreGraphics::pathPtr opening;
    {
      // The clip covers only the photo and the placeholder. The border follows the opening's edge,
      // so under this clip the outer half of its stroke would be cut off.
      const framework::DrawingStateSaver clip(context);
      opening = clipOpening(context, geometry, framePicture != nullptr);
      if (!fillOpening(context, attributes, photo, geometry)) {
        framework::SystemLog::log(std::string(kPaint) + " picture object is nil");
        return;
      }
      if (attributes.drawMode == drawMode::editing && (!photo || showDropImage))
        drawPlaceholder(context, geometry, photo != nullptr);
    }
    if (opening && border) border->Draw(context, opening, attributes.scale);
    // With usage 1 the frame picture has already served as the mask, so it is not drawn.
    if (framePicture && frameIn.maskUsage != 1) {
      const framework::DrawingStateSaver frameClip(context);
      if (!stretchFrameToFit) context->clipToRect(bounds.x, bounds.y, bounds.width, bounds.height);
      context->drawImage(framePicture, geometry.frameRect);
    }
  }
  // Comes after the layer has ended, so the overlay casts no shadow.
  if (attributes.editingContent && photo && !showDropImage && attributes.drawMode == drawMode::editing)
    drawEditingOverlay(context, attributes, photo, geometry.photoRect);
}

}  // namespace pageLayout
