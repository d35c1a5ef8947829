/*
 * Turns a photo into a chain of image filters for a chosen effect and renders the result.
 * processPreview calls processImage, which renders what effectGraph builds: the photo goes through
 * stageOne, then stageTwo, and an effect may act in one, both or neither. The look functions take
 * and return filter images, so they can be nested; the oil paint works on bitmaps instead, which
 * is why stageOne also gets the photo. A filter that cannot be made ends the work with
 * NilObjectException.
 */
#include "images/photoEffectEngine.h"

#include <algorithm>

#include "graphics/context.h"
#include "images/CITools.h"
#include "platform/coregraphics/CGBitmap.h"
#include "platform/coregraphics/CGColorSpace.h"
#include "platform/coreimage/CIFilterMBS.h"
#include "platform/coreimage/CoreImageRendering.h"
#include "platform/coreimage/OilPaintFilter.h"
#include "platform/framework/Exceptions.h"

using coreimage::CIFilterMBS;
using coreimage::CIFilterMBSPtr;

namespace photoEffectEngine {

namespace {

// Turns a missing filter into an exception that names it, so the callers set inputs without a nil
// test.
CIFilterMBSPtr filterNamed(const char* name) {
  CIFilterMBSPtr filter = CIFilterMBS::filterWithName(name);
  if (!filter) throw framework::NilObjectException(std::string("photoEffectEngine no filter named ") + name);
  return filter;
}

// The order of the images matters for modes such as luminosity, which takes brightness from image
// and colour from background. Screen lightens: 0.5 over 0.5 gives 1 - 0.5 × 0.5 = 0.75.
CIImageMBSPtr blendMode(const char* name, const CIImageMBSPtr& image, const CIImageMBSPtr& background) {
  CIFilterMBSPtr filter = filterNamed(name);
  filter->setImage("inputImage", image);
  filter->setImage("inputBackgroundImage", background);
  return filter->outputImage();
}

CIImageMBSPtr colorControls(const CIImageMBSPtr& image, double saturation, bool resetDefaults) {
  CIFilterMBSPtr controls = filterNamed("CIColorControls");
  // Has to come before the inputs, as it would put the saturation back to its default.
  if (resetDefaults) controls->setDefaults();
  controls->setImage("inputImage", image);
  controls->setNumber("inputSaturation", saturation);
  return controls->outputImage();
}

CIImageMBSPtr colorMatrix(const CIImageMBSPtr& image,
                          const std::vector<std::pair<const char*, std::vector<float>>>& vectors) {
  CIFilterMBSPtr matrix = filterNamed("CIColorMatrix");
  matrix->setImage("inputImage", image);
  for (const auto& entry : vectors) matrix->setVector(entry.first, entry.second);
  return matrix->outputImage();
}

// White from the upper left corner, transparent from the centre, cropped
// to the extent.
CIImageMBSPtr cornerVeil(const coreimage::CGRectMBS& e) {
  CIFilterMBSPtr gradient = filterNamed("CILinearGradient");
  gradient->setColor("inputColor0", 1, 1, 1, 1);
  gradient->setColor("inputColor1", 1, 1, 1, 0);
  // Core Image counts y upward, so a y of Height is the top edge. For 800 × 600 the veil runs from
  // (0, 600) to (400, 300).
  gradient->setVector("inputPoint0", {0, float(e.Height)});
  gradient->setVector("inputPoint1", {float(e.Width / 2.0), float(e.Height / 2.0)});
  CIFilterMBSPtr crop = filterNamed("CICrop");
  crop->setImage("inputImage", gradient->outputImage());
  // A linear gradient has no bounds of its own, so it is cut to the photo's rectangle before
  // blending.
  crop->setVector("inputRectangle", {float(e.Left), float(e.Top), float(e.Width), float(e.Height)});
  return crop->outputImage();
}

CIImageMBSPtr withWidth(const char* name, const CIImageMBSPtr& image, double width) {
  CIFilterMBSPtr filter = filterNamed(name);
  filter->setImage("inputImage", image);
  filter->setNumber("inputWidth", width);
  return filter->outputImage();
}

// Pattern widths are given for a photo 640 pixels wide and grow with it: at 1920 the scale is 3,
// so the dots of 5 become 15 and the pattern looks alike at both sizes.
double widthScale(const CIImageMBSPtr& image) { return image->Extent().Width / 640.0; }

CIImageMBSPtr crossProcessed(const CIImageMBSPtr& image) {
  // The matrix takes a grey of 0.5 to red 0.55, green 0.5 × 0.7 + 0.23 = 0.58 and blue 0.6. White
  // would reach 1.1 in red and 1.2 in blue.
  return CITools::Clamp(colorMatrix(image, {{"inputRVector", {1.1f, 0, 0, 0}},
                                            {"inputGVector", {0, 0.7f, 0, 0}},
                                            {"inputBVector", {0, 0, 1.2f, 0}},
                                            {"inputBiasVector", {0, 0.23f, 0, 0}}}));
}

CIImageMBSPtr coolGlow(const CIImageMBSPtr& image) {
  const CIImageMBSPtr tinted = CITools::Clamp(colorMatrix(image, {{"inputBiasVector", {0.07f, 0.05f, 0.2f, 0}}}));
  const CIImageMBSPtr luminosity = blendMode("CILuminosityBlendMode", cornerVeil(tinted->Extent()), tinted);
  const CIImageMBSPtr soft = blendMode("CISoftLightBlendMode", luminosity, luminosity);
  return CITools::Blend(soft, luminosity, 0.5f);
}

CIImageMBSPtr retroPopArt(const CoreGraphics::imagePtr& photo, const CIImageMBSPtr& working) {
  const CoreGraphics::imagePtr painted = oilPaintFilter(photo);
  const CIImageMBSPtr p = coreimage::CIImageMBS::imageWithCGImage(painted->imageRef());
  if (!p) throw framework::NilObjectException("photoEffectEngine.processImage the oil paint gave no image");
  const CIImageMBSPtr screened = blendMode("CIScreenBlendMode", p, p);
  const CIImageMBSPtr vivid = colorControls(screened, 3.0, false);
  const CIImageMBSPtr halftone = withWidth("CICMYKHalftone", p, 3.0 * widthScale(p));
  const CIImageMBSPtr mixed = CITools::Blend(halftone, vivid, 0.6f);
  const CIImageMBSPtr lines = lineArt(working);
  const CIImageMBSPtr once = blendMode("CIMultiplyBlendMode", lines, mixed);
  // The lines are multiplied in twice to deepen them: a line value of 0.5 leaves 0.25 of the
  // colour beneath.
  return blendMode("CIMultiplyBlendMode", lines, once);
}

CIImageMBSPtr glow(const CIImageMBSPtr& image) {
  CIFilterMBSPtr exposure = filterNamed("CIExposureAdjust");
  exposure->setImage("inputImage", image);
  // Half a stop multiplies the light by about 1.41; the power of 0.75 below then lifts the middle
  // tones, 0.25 becoming about 0.35.
  exposure->setNumber("inputEV", 0.5);
  CIFilterMBSPtr gamma = filterNamed("CIGammaAdjust");
  gamma->setImage("inputImage", exposure->outputImage());
  gamma->setNumber("inputPower", 0.75);
  const CIImageMBSPtr g = gamma->outputImage();
  const CIImageMBSPtr blurred = CITools::GausianBlur(g, 100.0f);
  return blendMode("CIMultiplyBlendMode", colorControls(blurred, 0.0, false), colorControls(g, 1.5, false));
}

CIImageMBSPtr vintage(const CIImageMBSPtr& image) {
  CIFilterMBSPtr exposure = filterNamed("CIExposureAdjust");
  exposure->setImage("inputImage", image);
  exposure->setNumber("inputEV", 0.5);
  const CIImageMBSPtr x = exposure->outputImage();
  CIFilterMBSPtr falseColor = filterNamed("CIFalseColor");
  // Maps dark tones to inputColor0 and light ones to inputColor1; blending with x, the same
  // exposure untinted, keeps some of the photo's own colours.
  falseColor->setImage("inputImage", x);
  falseColor->setColor("inputColor0", CITools::CIColorFromColor(0xFF8000));
  falseColor->setColor("inputColor1", CITools::CIColorFromColor(0xFFFF66));
  return CITools::Blend(falseColor->outputImage(), x, 0.3f);
}

CIImageMBSPtr stageOne(const CoreGraphics::imagePtr& photo, const CIImageMBSPtr& working, int32_t value) {
  switch (value) {
    // The three bleached effects share this step. kBleachedColor ends here, while stageTwo goes on
    // to turn the others grey or sepia.
    case kBleachedColor:
    case kBleachedBlackAndWhite:
    case kBleachedSepia: return bleachPhoto(working);
    case kHighContrast:
    case kContrastBlackAndWhite: return highContrast(working);
    case kLineArt: return lineArt(working);
    case kSoftFocus: return softFocusv5(working);
    case kBoosted: return boostImage(working);
    case kCrossProcessed: return crossProcessed(working);
    case kSummerGlow: return veillingFlare(softFocusv5(working));
    case kCoolGlow: return coolGlow(working);
    case kRetroPopArt: return retroPopArt(photo, working);
    case kBrighten: return brightenEffectv5(working);
    // Effects that act in stageTwo alone, and values without a case, pass through unchanged.
    default: return working;
  }
}

CIImageMBSPtr stageTwo(const CIImageMBSPtr& working, int32_t value) {
  switch (value) {
    case kBlackAndWhite:
    case kBleachedBlackAndWhite:
    case kContrastBlackAndWhite: return grayScale(working);
    case kSepia:
    case kBleachedSepia: return sepia(working);
    case kGlow: return glow(working);
    case kVintage: return vintage(working);
    case kPoints: return withWidth("CIDotScreen", working, 5.0 * widthScale(working));
    default: return working;
  }
}

// A new 8-bit RGBA bitmap of the size with the image drawn scaled over it,
// its rows shared out over the render workers.
CoreGraphics::imagePtr redrawn(coregraphics::CGImageRef image, int32_t width, int32_t height) {
  coregraphics::CGColorSpaceRef space = coregraphics::CGColorSpaceCreateDeviceRGB();
  // Scaling can cut a thin side to 0: 2000 × 2 with a factor of 0.32 gives 640 × 0. The floor of 1
  // keeps the bitmap's size valid.
  coregraphics::CGContextRef bitmap =
      coregraphics::CGBitmapContextCreate(nullptr, size_t(std::max(1, width)), size_t(std::max(1, height)), 8, 0, space,
                                          coregraphics::CGBitmapInfo(coregraphics::kCGImageAlphaPremultipliedLast));
  coregraphics::CGColorSpaceRelease(space);
  if (!bitmap) throw framework::NilObjectException("photoEffectEngine.oilPaintFilter no bitmap could be made");
  coregraphics::CGContextSetInterpolationQuality(bitmap, coregraphics::kCGInterpolationHigh);
  coregraphics::CGContextDrawImageInBands(bitmap, coregraphics::CGRectMake(0, 0, width, height), image,
                                          coreimage::renderWorkers());
  coregraphics::CGImageRef made = coregraphics::CGBitmapContextCreateFinalImage(bitmap);
  coregraphics::CGContextRelease(bitmap);
  return std::make_shared<CoreGraphics::image>(made, false);
}

}  // namespace

const char* caption(int32_t value) {
  // The effect value is the index, so positions are fixed: 16 gives "Glow". The bound 18 is the
  // last index and has to change with the table.
  static const char* const captions[] = {"none",         "Black & White",  "Sepia",         "Bleached Color",
                                         "Bleached B&W", "Bleached Sepia", "High Contrast", "Line Art",
                                         "Contrast B&W", "Soft Focus",     "Boosted",       "Cross Processed",
                                         "Summer Glow",  "Cool Glow",      "Retro Pop Art", "",
                                         "Glow",         "Vintage",        "Points"};
  return value >= 0 && value <= 18 ? captions[value] : "";
}

CIImageMBSPtr grayScale(const CIImageMBSPtr& image) {
  CIFilterMBSPtr mono = filterNamed("CIColorMonochrome");
  // Defaults first, or they would overwrite the neutral grey set next, whose equal parts keep the
  // result free of a tint.
  mono->setDefaults();
  mono->setColor("inputColor", 0.5f, 0.5f, 0.5f, 1.0f);
  mono->setImage("inputImage", image);
  return mono->outputImage();
}

CIImageMBSPtr sepia(const CIImageMBSPtr& image) {
  CIFilterMBSPtr tone = filterNamed("CISepiaTone");
  tone->setDefaults();
  tone->setImage("inputImage", image);
  return tone->outputImage();
}

CIImageMBSPtr bleachPhoto(const CIImageMBSPtr& image) {
  const CIImageMBSPtr grey = grayScale(image);
  // Screening the grey copy twice fades colours toward white while black stays black. Where photo
  // and grey are both 0.5, the first pass gives 0.75 and the second 1 - 0.5 × 0.25 = 0.875.
  return blendMode("CIScreenBlendMode", grey, blendMode("CIScreenBlendMode", grey, image));
}

CIImageMBSPtr highContrast(const CIImageMBSPtr& image) {
  // Overlay darkens where the photo is below 0.5 and lightens above: with grey equal to the photo,
  // 0.25 becomes 0.125 and 0.75 becomes 0.875.
  return blendMode("CIOverlayBlendMode", grayScale(image), image);
}

CIImageMBSPtr lineArt(const CIImageMBSPtr& image) {
  CIFilterMBSPtr invert = filterNamed("CIColorInvert");
  invert->setDefaults();
  invert->setImage("inputImage", image);
  const CIImageMBSPtr blurred = CITools::GausianBlur(invert->outputImage(), 7.0f);
  // Dodging divides the photo by one minus the blurred inverse, which is the blurred photo. A flat
  // area of 0.4 gives 0.4 / 0.4 = 1, white; a stroke of 0.2 within it gives 0.5, and the last
  // multiply deepens that to 0.25.
  const CIImageMBSPtr dodged = blendMode("CIColorDodgeBlendMode", blurred, image);
  const CIImageMBSPtr grey = colorControls(dodged, 0.0, true);
  return blendMode("CIMultiplyBlendMode", grey, grey);
}

CIImageMBSPtr softFocusv5(const CIImageMBSPtr& image) {
  const CIImageMBSPtr blurred = CITools::GausianBlur(image, 60.0f);
  CIFilterMBSPtr invert = filterNamed("CIColorInvert");
  invert->setImage("inputImage", CITools::Clamp(blurred));
  const CIImageMBSPtr a = CITools::Clamp(blendMode("CISoftLightBlendMode", invert->outputImage(), image));
  const CIImageMBSPtr s = CITools::Clamp(blendMode("CIScreenBlendMode", blurred, a));
  // Multiplying by itself takes back part of the screen's lightening. A flat 0.5 stays 0.5 through
  // the soft light, becomes 0.75 by the screen and 0.5625 here.
  return CITools::Clamp(blendMode("CIMultiplyBlendMode", s, s));
}

CIImageMBSPtr boostImage(const CIImageMBSPtr& image) {
  const CIImageMBSPtr s1 = blendMode("CIScreenBlendMode", image, image);
  const CIImageMBSPtr s2 = blendMode("CIScreenBlendMode", s1, s1);
  const CIImageMBSPtr mask = CITools::GausianBlur(s2, 30.0f);
  CIFilterMBSPtr mix = filterNamed("CIBlendWithMask");
  // The mask is the brightened photo: where it is light the original shows, where it is dark the
  // brightened copy does, so shadows gain more than highlights. The blur makes the change gradual.
  mix->setImage("inputImage", image);
  mix->setImage("inputBackgroundImage", s2);
  mix->setImage("inputMaskImage", mask);
  return CITools::Vibrance(mix->outputImage(), 1.5f);
}

CIImageMBSPtr veillingFlare(const CIImageMBSPtr& image) {
  if (!image) throw framework::NilObjectException("photoEffectEngine.veillingFlare the image is nil");
  const coreimage::CGRectMBS e = image->Extent();
  const CIImageMBSPtr veiled = blendMode("CILuminosityBlendMode", cornerVeil(e), image);
  CIFilterMBSPtr gradient = filterNamed("CILinearGradient");
  gradient->setColor("inputColor0", CITools::CIColorFromColor(0xFF6666));
  gradient->setColor("inputColor1", CITools::CIColorFromColor(0xFF8000));
  gradient->setVector("inputPoint0", {0, float(e.Height)});
  gradient->setVector("inputPoint1", {float(e.Width), 0});
  CIFilterMBSPtr crop = filterNamed("CICrop");
  crop->setImage("inputImage", gradient->outputImage());
  crop->setVector("inputRectangle", {float(e.Left), float(e.Top), float(e.Width), float(e.Height)});
  // Colour mode takes hue and saturation from the gradient and brightness from the veiled photo,
  // so the wash leaves light and dark in place; the blend then mixes it back half and half.
  const CIImageMBSPtr washed = blendMode("CIColorBlendMode", crop->outputImage(), veiled);
  return CITools::Blend(washed, veiled, 0.5f);
}

CIImageMBSPtr brightenEffectv5(const CIImageMBSPtr& image) {
  const CIImageMBSPtr s1 = blendMode("CIScreenBlendMode", image, image);
  const CIImageMBSPtr s2 = blendMode("CIScreenBlendMode", s1, s1);
  const CIImageMBSPtr s3 = blendMode("CIScreenBlendMode", s2, s2);
  const CIImageMBSPtr mask = CITools::GausianBlur(s3, 50.0f);
  const CIImageMBSPtr soft = blendMode("CISoftLightBlendMode", s3, s3);
  CIFilterMBSPtr mix = filterNamed("CIBlendWithMask");
  // As in boostImage, light parts of the mask keep the photo, here with more vibrance, and dark
  // parts take the brightened copy.
  mix->setImage("inputImage", CITools::Vibrance(image, 1.5f));
  mix->setImage("inputBackgroundImage", soft);
  mix->setImage("inputMaskImage", mask);
  return mix->outputImage();
}

CoreGraphics::imagePtr oilPaintFilter(const CoreGraphics::imagePtr& image) {
  if (!image || !image->imageRef())
    throw framework::NilObjectException("photoEffectEngine.oilPaintFilter the image is nil");
  const int32_t width = image->Width(), height = image->Height();
  // Brings the longer side to 640 whatever the photo's size, so the filter's fixed settings have
  // the same reach: 4000 × 3000 gives 0.16 and 640 × 480. Smaller photos are enlarged. The
  // painting is drawn back to the original size.
  const double f = 640.0 / double(std::max(width, height));
  const CoreGraphics::imagePtr small = redrawn(image->imageRef(), int32_t(f * width), int32_t(f * height));
  coregraphics::CGImageRef painted = coreimage::OilPaintFilter(small->imageRef(), 5, 10);
  if (!painted) throw framework::NilObjectException("photoEffectEngine.oilPaintFilter the oil paint gave no picture");
  CoreGraphics::imagePtr result = redrawn(painted, width, height);
  coregraphics::CGImageRelease(painted);
  return result;
}

CIImageMBSPtr effectGraph(const CoreGraphics::imagePtr& image, int32_t value) {
  if (!image || !image->imageRef())
    throw framework::NilObjectException("photoEffectEngine.processImage the image is nil");
  CIImageMBSPtr working = coreimage::CIImageMBS::imageWithCGImage(image->imageRef());
  if (!working) throw framework::NilObjectException("photoEffectEngine.processImage no Core Image image was made");
  working = stageOne(image, working, value);
  return stageTwo(working, value);
}

CoreGraphics::imagePtr processImage(const CoreGraphics::imagePtr& image, int32_t value, bool) {
  return CITools::renderCGImage(effectGraph(image, value), false, false);
}

Pixelbrae::PBPicturePtr processPreview(const CoreGraphics::imagePtr& image, int32_t value, bool flag) {
  // A nil image gives nil here, whereas processImage raises an exception for it.
  if (!image) return nullptr;
  const CoreGraphics::imagePtr rendered = processImage(image, value, flag);
  Pixelbrae::PBPicturePtr picture = Pixelbrae::initWithCGImageRef(rendered ? rendered->imageRef() : nullptr);
  if (!picture) return nullptr;
  // Half the pixel size: a 600 × 400 picture reports 300 × 200, two pixels to a point in both
  // directions.
  picture->setSize(float(picture->width() / 2.0), float(picture->height() / 2.0));
  return picture;
}

}  // namespace photoEffectEngine
