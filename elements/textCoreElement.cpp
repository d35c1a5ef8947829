/*
 * Keeps the text and its styling, turns them into an attributed string on demand and draws it over
 * whatever the subclass puts underneath. Setters that change the string drop attrStringRef, and
 * the next Paint goes through drawText to styledText, which rebuilds it, and to outlinedText when
 * there is an outline. Settings and named values are two separate ways in, with different keys and
 * alignment codes, but both write largely through the same setters, so the cache follows.
 */
#include "elements/textCoreElement.h"

#include "bridge/cf/CoreFoundation.h"
#include "bridge/cf/WrapperCast.h"
#include "elements/textCaptionElement.h"
#include "model/CGColorValue.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/ScopeExit.h"

namespace pageLayout {

namespace {

// The colour a named-value write takes: nil raises NilObjectException and
// another kind of value TypeMismatchException.
CGColorPtr colorArgument(const framework::Variant& value, const framework::String& name) {
  if (value.isNull())
    throw framework::NilObjectException("pageLayout.textCoreElement.setValue nothing to store in " + name.toUTF8());
  CGColorPtr color = value.objectAs<CGColor>();
  if (!color)
    throw framework::TypeMismatchException("pageLayout.textCoreElement.setValue " + name.toUTF8() + " takes a colour");
  return color;
}

// Setters call this before assigning, so a raise leaves both the colour and the cached text as
// they were.
void needColor(const CGColorPtr& color, const char* operation) {
  if (!color) throw framework::NilObjectException(std::string(operation) + " no colour");
}

}  // namespace

textCoreElement::textCoreElement() : mfillColor(CGColor::Black()), mstrokeColor(CGColor::White()) {
  handleContentMouseEvents = true;
}

// Properties -----------------------------------------------------------

void textCoreElement::Text(const framework::String& text) {
  mText = text;
  attrStringRef = nullptr;
}

void textCoreElement::Font(const framework::String& name) {
  mFont = name;
  attrStringRef = nullptr;
}

void textCoreElement::Size(float points) {
  mSize = points;
  attrStringRef = nullptr;
}

void textCoreElement::fillColor(const CGColorPtr& color) {
  needColor(color, "pageLayout.textCoreElement.fillColor");
  mfillColor = color;
  attrStringRef = nullptr;
}

void textCoreElement::lineHeight(double multiple) {
  mlineHeight = multiple;
  attrStringRef = nullptr;
}

int32_t textCoreElement::alignment() const {
  // The stored order differs from the public one: right is 1 in the text system but 3 here, while
  // centred is 2 in both.
  switch (coreTextAlignment) {
    case CoreText::left: return 1;
    case CoreText::centred: return 2;
    case CoreText::right: return 3;
    case CoreText::justified: return 4;
    default: return 0;
  }
}

void textCoreElement::alignment(int32_t code) {
  switch (code) {
    case 0:
    case 1: coreTextAlignment = CoreText::left; break;
    case 2: coreTextAlignment = CoreText::centred; break;
    case 3: coreTextAlignment = CoreText::right; break;
    case 4: coreTextAlignment = CoreText::justified; break;
    default: break;
  }
  attrStringRef = nullptr;
}

void textCoreElement::strokeColor(const CGColorPtr& color) {
  needColor(color, "pageLayout.textCoreElement.strokeColor");
  // Needs no drop of attrStringRef: outlinedText compares the colour at the next outlined drawing.
  mstrokeColor = color;
}

// Drawing --------------------------------------------------------------

const CoreText::AttributedStringPtr& textCoreElement::styledText(double scale) {
  // Just one scale is kept, so drawings that alternate between two scales rebuild each time. Size
  // 13 at scale 2 is set as a font of 26.
  if (attrStringRef && mbuiltScale == scale) return attrStringRef;
  CoreText::AttributedStringPtr made = CoreText::AttributedStringCreateMutable(mText);
  made->setAlignmentAndLineHeight(coreTextAlignment, mlineHeight);
  made->setFontAndSize(mFont, double(mSize) * scale);
  made->setTextColor(mfillColor);
  attrStringRef = std::move(made);
  mbuiltScale = scale;
  return attrStringRef;
}

const CoreText::AttributedStringPtr& textCoreElement::outlinedText(const CoreText::AttributedStringPtr& plain) {
  // styledText makes a new string object whenever it rebuilds, so a change of text, font or scale
  // also fails the moutlinedFrom test and remakes the outline.
  if (moutlined && moutlinedFrom == plain && moutlinedWidth == strokeWidth && moutlinedColor == mstrokeColor)
    return moutlined;
  // Works on a copy because the plain string is drawn again for the fill pass and must stay
  // without outline.
  CoreText::AttributedStringPtr made = CoreText::AttributedStringCreateMutableCopy(plain);
  made->setStrokeWidth(strokeWidth);
  made->setStrokeColor(mstrokeColor);
  moutlined = std::move(made);
  moutlinedFrom = plain;
  moutlinedWidth = strokeWidth;
  moutlinedColor = mstrokeColor;
  return moutlined;
}

void textCoreElement::drawText(const CoreGraphics::contextPtr& context, paintAttributes& attributes) {
  const double s = attributes.scale;
  const CoreGraphics::rect& box = attributes.bounds;
  const float margin = float(s * 5);
  // A renderer set from outside is kept, without keepsLayouts being touched, though its bounds and
  // verticalAlignment are overwritten below.
  if (!textRenderer) {
    textRenderer = std::make_shared<CoreText::simplifiedRenderer>();
    textRenderer->keepsLayouts = true;
  }
  // At scale 2 the margin is 10, so a box 400 wide leaves 380 for the lines.
  textRenderer->bounds = CoreGraphics::makeRect(margin, 0, box.width - 2 * margin, box.height);
  const CoreText::AttributedStringPtr string = styledText(s);
  textRenderer->verticalAlignment = 1;
  // The letters go over the outline, so they cover the part of it that lies inside them.
  if (strokeWidth > 0) textRenderer->drawAttributedString(outlinedText(string), context, box);
  textRenderer->drawAttributedString(string, context, box);
}

void textCoreElement::Paint(const CoreGraphics::contextPtr& context, paintAttributes& attributes) {
  const bool shadowed = shadow();
  if (shadowed) setShadow(context, attributes.scale);
  if (handlesDrawBackground()) drawBackground(context, attributes);
  // A balloon's drawBackground clears the shadow once it has drawn a path; without a path the
  // shadow reaches the text, and the layer merges the outline and letter passes.
  const bool layered = shadowed && (dynamic_cast<const textCaptionElement*>(this) || strokeWidth > 0);
  if (layered) context->beginTransparencyLayerWithRect(attributes.bounds);
  {
    framework::ScopeExit endLayer([&] {
      if (layered) context->endTransparencyLayer();
    });
    drawText(context, attributes);
  }
  // Repeats the clearing a balloon may have done, since other kinds and balloons without a path
  // still have the shadow set here.
  if (shadowed) context->clearShadow();
}

void textCoreElement::sizeAdjusted(const CoreGraphics::sizePtr& factors) {
  if (!factors) throw framework::NilObjectException("pageLayout.textCoreElement.sizeAdjusted no factors");
  // Going through Size drops the cached text: 13 at a width factor of 2 becomes 26.
  Size(float(mSize * factors->width));
}

// Settings -------------------------------------------------------------

CFDictionaryPtr textCoreElement::getElementSettings() {
  auto d = std::make_shared<CFDictionary>();
  using CoreFoundation::Value;
  using framework::Variant;
  // Writes the stored code, not the public one, so right-aligned text is saved as 1.
  Value(d, "alignment") = Variant(coreTextAlignment);
  CGColorValue(d, "fillColor", mfillColor);
  Value(d, "font") = Variant(mFont);
  Value(d, "size") = Variant(mSize);
  Value(d, "text") = Variant(mText);
  Value(d, "strokeWidth") = Variant(strokeWidth);
  CGColorValue(d, "strokeColor", mstrokeColor);
  Value(d, "lineHeight") = Variant(mlineHeight);
  if (CFDictionaryPtr background = getBackgroundSettings()) Value(d, "backgroundSettings") = Variant(background);
  return d;
}

void textCoreElement::setElementSettings(const CFDictionaryPtr& d) {
  if (!d) throw framework::NilObjectException("pageLayout.textCoreElement.setSettings no settings");
  using CoreFoundation::Value;
  using framework::Variant;
  // Set directly, so a code outside 0–3 survives loading; the Font call below drops the cached
  // text for it.
  coreTextAlignment = Value(d, "alignment", Variant(coreTextAlignment)).int32Value();
  if (d->HasKey("fillColor")) fillColor(CGColorValue(d, "fillColor"));
  Font(Value(d, "font", Variant(mFont)).stringValue());
  Size(Value(d, "size", Variant(mSize)).singleValue());
  Text(Value(d, "text", Variant(mText)).stringValue());
  if (d->HasKey("strokeColor")) mstrokeColor = CGColorValue(d, "strokeColor");
  strokeWidth = Value(d, "strokeWidth", Variant(strokeWidth)).singleValue();
  lineHeight(Value(d, "lineHeight", Variant(1.0)).doubleValue());
  if (d->HasKey("backgroundSettings") && handlesSetBackgroundSettings())
    setBackgroundSettings(
        CoreFoundation::wrapperCast<CFDictionary>(CoreFoundation::CFValue(d, "backgroundSettings", nullptr)));
}

// Named values ---------------------------------------------------------

framework::Variant textCoreElement::getElementValue(const framework::String& name) {
  using framework::Variant;
  // The names differ from the saved keys: "textSize" is saved as "size" and "textColor" as
  // "fillColor".
  if (name == "text") return Variant(mText);
  if (name == "font") return Variant(mFont);
  if (name == "textSize") return Variant(mSize);
  if (name == "textColor") return Variant(mfillColor);
  if (name == "alignment") return Variant(alignment());
  if (name == "strokeWidth") return Variant(strokeWidth);
  if (name == "strokeColor") return Variant(mstrokeColor);
  if (name == "lineHeight") return Variant(mlineHeight);
  return getTextKindValue(name);
}

bool textCoreElement::setElementValue(const framework::String& name, const framework::Variant& value) {
  if (name == "text") {
    Text(value.stringValue());
  } else if (name == "font") {
    Font(value.stringValue());
  } else if (name == "textSize") {
    Size(value.singleValue());
  } else if (name == "textColor") {
    fillColor(colorArgument(value, name));
  } else if (name == "alignment") {
    // An unknown code such as 9 leaves the alignment alone, yet the write still answers true.
    alignment(value.int32Value());
  } else if (name == "strokeWidth") {
    strokeWidth = value.singleValue();
  } else if (name == "strokeColor") {
    strokeColor(colorArgument(value, name));
  } else if (name == "lineHeight") {
    lineHeight(value.doubleValue());
  } else {
    // The kind's answer is passed on, so false means that neither level took the name.
    return setTextKindValue(name, value);
  }
  return true;
}

}  // namespace pageLayout
