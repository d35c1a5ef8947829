#pragma once
// The element that shows one block of styled text: the text with its font,
// size, colour, letter outline, line height and paragraph alignment, laid
// out in the element's box with margins of 5 units left and right and
// centred vertically. The plain text box and the balloons build on it.
//
// The styled text is built once and kept in attrStringRef until a setter
// of Text, Font, Size, fillColor, lineHeight or alignment drops it, or a
// drawing at another scale than the one it was built at needs the font at
// another size. strokeWidth and strokeColor never touch it: the outline
// pass draws a copy of it with the outline, kept while the styled text, the
// width and the colour stay the same. The renderer the element makes keeps
// the layouts of both until their string or the box changes.
//
// Saved under "elementSettings", in this order: "alignment" (the paragraph
// code 0–3), "fillColor" (colour text), "font", "size", "text",
// "strokeWidth", "strokeColor" (colour text), "lineHeight" and, for kinds
// that give them, "backgroundSettings".
//
// Subclasses take part through drawBackground (under the text, with the
// element's shadow set), getBackgroundSettings / setBackgroundSettings
// and their own named values (getTextKindValue / setTextKindValue), each
// raised only when the matching handles… predicate answers true.
#include <memory>

#include "bridge/cf/CFDictionary.h"
#include "graphics/CGColor.h"
#include "graphics/CoreText.h"
#include "model/element.h"
#include "platform/framework/String.h"
#include "platform/framework/Variant.h"

namespace pageLayout {

class textCoreElement : public element {
 public:
  // "Double click to change text" in "Noteworthy" 13, black, centred, line
  // height 1, no outline (a white outline colour); content takes pointer
  // input.
  textCoreElement();
  ~textCoreElement() override = default;

  // Paragraph code of the text system: 0 left, 1 right, 2 centred, 3
  // justified. Stored as loaded, even outside 0–3.
  int32_t coreTextAlignment = CoreText::centred;
  // Letter outline width in percent of the font size; 0 or less draws no
  // outline.
  float strokeWidth = 0;
  // The cached styled text; nil until the next drawing after a change.
  CoreText::AttributedStringPtr attrStringRef;
  // The layout object, made at the first drawing and kept.
  std::shared_ptr<CoreText::simplifiedRenderer> textRenderer;

  const framework::String& Text() const { return mText; }
  void Text(const framework::String& text);
  const framework::String& Font() const { return mFont; }
  void Font(const framework::String& name);
  // Points at drawing scale 1.
  float Size() const { return mSize; }
  void Size(float points);
  // The text colour; a nil colour raises NilObjectException and keeps it.
  const CGColorPtr& fillColor() const { return mfillColor; }
  void fillColor(const CGColorPtr& color);
  // The line-height multiple.
  double lineHeight() const { return mlineHeight; }
  void lineHeight(double multiple);
  // Public code: 1 left, 2 centred, 3 right, 4 justified; 0 for a stored
  // code outside 0–3. Writing 0 or 1 gives left, 2 centred, 3 right, 4
  // justified; any other value keeps the code. Every write drops the
  // cached text.
  int32_t alignment() const;
  void alignment(int32_t code);
  // The outline colour; a nil colour raises NilObjectException and keeps
  // it. Does not drop the cached text.
  const CGColorPtr& strokeColor() const { return mstrokeColor; }
  void strokeColor(const CGColorPtr& color);

  std::string className() const override { return "pageLayout.textCoreElement"; }

 protected:
  // Sets the shadow, raises drawBackground, then draws the text: first the
  // outline pass when strokeWidth is above 0, then the fill. With a shadow,
  // a balloon's text and an outlined text are drawn in one transparency
  // layer over the bounds, so outline and letters cast one shadow; the
  // shadow is cleared at the end.
  bool handlesPaint() const override { return true; }
  void Paint(const CoreGraphics::contextPtr& context, paintAttributes& attributes) override;
  // Size × the width factor; the height factor is not used.
  bool handlesSizeAdjusted() const override { return true; }
  void sizeAdjusted(const CoreGraphics::sizePtr& factors) override;
  CFDictionaryPtr getElementSettings() override;
  // Missing keys keep the current value, except "lineHeight", which
  // becomes 1.0. A colour text the parser refuses raises its error, and a
  // "backgroundSettings" that is no dictionary TypeMismatchException; the
  // keys read before stay applied.
  bool handlesSetElementSettings() const override { return true; }
  void setElementSettings(const CFDictionaryPtr& settings) override;
  // "text", "font", "textSize", "textColor", "alignment" (public code),
  // "strokeWidth", "strokeColor" and "lineHeight", ignoring case; other
  // names go to the kind. Writing nil to a colour raises
  // NilObjectException, another kind of value TypeMismatchException; the
  // colour stays either way.
  framework::Variant getElementValue(const framework::String& name) override;
  bool setElementValue(const framework::String& name, const framework::Variant& value) override;

  // The text element events.
  //
  // Draws under the text, in drawing units, with the element's shadow set.
  virtual bool handlesDrawBackground() const { return false; }
  virtual void drawBackground(const CoreGraphics::contextPtr& context, paintAttributes& attributes) {
    (void)context;
    (void)attributes;
  }
  // Saved under "backgroundSettings"; nil saves none.
  virtual CFDictionaryPtr getBackgroundSettings() { return nullptr; }
  // Raised only when the saved settings hold "backgroundSettings".
  virtual bool handlesSetBackgroundSettings() const { return false; }
  virtual void setBackgroundSettings(const CFDictionaryPtr& settings) { (void)settings; }
  // The kind's own named values; nil and false for names it does not know.
  virtual framework::Variant getTextKindValue(const framework::String& name) {
    (void)name;
    return {};
  }
  virtual bool setTextKindValue(const framework::String& name, const framework::Variant& value) {
    (void)name;
    (void)value;
    return false;
  }

 private:
  // The cached text, built anew when missing or made at another scale.
  const CoreText::AttributedStringPtr& styledText(double scale);
  // The copy of `plain` with the outline's width and colour, kept.
  const CoreText::AttributedStringPtr& outlinedText(const CoreText::AttributedStringPtr& plain);
  void drawText(const CoreGraphics::contextPtr& context, paintAttributes& attributes);

  framework::String mText = "Double click to change text";
  framework::String mFont = "Noteworthy";
  float mSize = 13;
  CGColorPtr mfillColor;
  CGColorPtr mstrokeColor;
  double mlineHeight = 1.0;
  // The drawing scale attrStringRef was built at.
  double mbuiltScale = 0;
  // The outlined copy, and the text, width and colour it was made of.
  CoreText::AttributedStringPtr moutlined;
  CoreText::AttributedStringPtr moutlinedFrom;
  float moutlinedWidth = 0;
  CGColorPtr moutlinedColor;
};

}  // namespace pageLayout
