// The text panel: family and face popups over the shared font manager,
// size, colour, alignment, line height and the letters' outline, each
// change also handed to the open in-place text field where it shows.
#include <algorithm>
#include <memory>

#include "bridge/cf/CFArray.h"
#include "bridge/cf/CFString.h"
#include "bridge/cocoa/Mervane2015Identity.h"
#include "bridge/cocoa/Mervane2015Messaging.h"
#include "bridge/cocoa/NSColor.h"
#include "bridge/cocoa/NSFontManager.h"
#include "bridge/cocoa/PixelbraeDrawing.h"
#include "bridge/cocoa/PixelbraePicture.h"
#include "bridge/cocoa/tarnwellControls.h"
#include "bridge/cocoa/tarnwellFonts.h"
#include "elements/textCoreElement.h"
#include "graphics/CGColor.h"
#include "inspector/propertyEditor.h"
#include "platform/corefoundation/CFArray.h"
#include "platform/framework/Exceptions.h"
#include "platform/runtime/Registry.h"

namespace propertyEditor {

namespace {

namespace cf = corefoundation;

// Null for a null element and for one that is not text, so one test in the caller covers both
// cases.
std::shared_ptr<pageLayout::textCoreElement> asText(const pageLayout::elementPtr& element) {
  return std::dynamic_pointer_cast<pageLayout::textCoreElement>(element);
}

// The shared font manager's families in its own order.
std::vector<framework::String> availableFontFamilies() {
  std::vector<framework::String> families;
  // The reply is taken as a CF array, since NSArray and CFArray are interchangeable. If no array
  // comes back, the loop's test of list ends it at once and the result is empty.
  native::Object* array = Mervane2015::objectOf(native::guardedSend(NSFontManager().handle(), "availableFontFamilies"));
  auto* list = cf::cf_cast<cf::ArrayObject>(array);
  for (cf::CFIndex i = 0; list && i < cf::CFArrayGetCount(list); ++i)
    families.push_back(CFString::TextOf(cf::CFArrayGetValueAtIndex(list, i)));
  return families;
}

// The letters' colour as the framework compares it: 8 bits a channel,
// opaque.
framework::Color opaqueColour(framework::Color colour) { return framework::Color(colour.value & 0x00FFFFFFu); }

// The colour well's colour as a new colour object; nil without one.
CGColorPtr chosenColour(const colourWell& well) {
  // The well's NSColor is held in a local, so it stays alive while its CGColor is being wrapped.
  const NSColorPtr chosen = well.colorValue();
  coregraphics::CGColorRef reference = chosen ? chosen->CGColorRef() : nullptr;
  return reference ? std::make_shared<CGColor>(reference, true) : nullptr;
}

// Puts an icon and a help text on one segment. A missing picture costs only the icon.
void setAlignmentIcon(segments* control, int32_t segment, const char* image, const char* help) {
  const Pixelbrae::PBPicturePtr icon = Pixelbrae::imageNamed(image);
  if (icon && icon->isValid()) Pixelbrae::setIcon(control, segment, icon);
  tarnwell::setSegmentHelpTag(control, segment, help);
}

}  // namespace

// Fills the family popup, with each family's name shown in its own font at the system's size. The
// style is set on the last row because that is the one addRow() has just made.
void propertyEditor::fontFamily_Open() {
  popup* menu = fontFamily();
  const double size = tarnwell::NSFontSystemFontSize();
  for (const framework::String& family : availableFontFamilies()) {
    menu->addRow(family.toUTF8());
    tarnwell::setItemWithFontAndSize(menu, tarnwell::lastIndex(menu), family, family, size);
  }
}

// Rebuilds the face popup for the family now shown. It runs when the user picks a family and also
// from fillTextSettings(). It does not write the font to the element itself; that is done by
// messageFontVariation_Change, from the tags set here.
void propertyEditor::fontFamily_Change() {
  popup* faces = messageFontVariation();
  const auto members = NSFontManager().membersofFontFamily(framework::String(fontFamily()->text()));
  faces->deleteAllRows();
  const auto text = asText(myElement());
  // Without a text element this is empty, so no face is matched and the first one is selected
  // below.
  const framework::String current = text ? text->Font() : framework::String();
  const double size = tarnwell::NSFontSystemFontSize();
  if (members) {
    for (const auto& member : *members) {
      const framework::String fontName = member->left().stringValue();
      const framework::String faceName = member->right().stringValue();
      faces->addRow(faceName.toUTF8());
      const int32_t row = tarnwell::lastIndex(faces);
      // The row shows the face's name, but the element needs the font's full name. For example, a
      // row titled "Bold" carries the tag "Helvetica-Bold".
      faces->setRowTag(row, fontName);
      tarnwell::setItemWithFontAndSize(faces, row, faceName, fontName, size);
      if (fontName == current) faces->setListIndex(row);
    }
  }
  // Reached without a selection when the element's font is not in this family, as after the user
  // picks a different one. The first face then stands for the family.
  if (faces->listIndex() < 0 && faces->listCount() > 0) faces->setListIndex(0);
  // A family with one face offers no choice, and an unknown family leaves no rows at all. Both
  // disable the popup.
  faces->setEnabled(faces->listCount() > 1);
}

// Brings the panel's controls in line with a text element. Values the element lacks, such as a
// missing fill colour or an alignment outside the segments, leave their control unchanged.
void propertyEditor::fillTextSettings(const pageLayout::elementPtr& element) {
  const auto text = asText(element);
  if (!text) return;
  // A font that is not installed has no family: both popups stay.
  const framework::String family = tarnwell::NSFontFamilyName(tarnwell::NSFontWithName(text->Font(), 0));
  if (!family.empty()) {
    // The index before the selection tells whether the popup really moved. A move raises the
    // popup's Change, which refills the faces; without a move that has to be done by hand below.
    const int32_t before = fontFamily()->listIndex();
    tarnwell::selectItemWithTitle(fontFamily(), family);
    // The faces follow every element, also one of the family shown.
    const int32_t after = fontFamily()->listIndex();
    // Take two texts in the same family, one regular and one bold: the family's index stays put,
    // so the faces must be refilled directly to show the right one. The title is compared too,
    // because a family missing from the menu also leaves the index where it was.
    if (after == before && after >= 0 && framework::String(fontFamily()->list(after)) == family) fontFamily_Change();
  }
  textSize()->setDoubleValue(double(text->Size()));
  if (const CGColorPtr colour = text->fillColor()) textColor()->setVelaColor(framework::Color(colour->ColorValue()));
  const int32_t alignment = text->alignment();
  // The element counts alignments from 1 and the control counts segments from 0, so alignment 2
  // selects segment 1. An alignment of 0 selects nothing new.
  if (alignment >= 1 && alignment <= textAlignment()->segmentCount())
    tarnwell::setListindex(textAlignment(), alignment - 1);
  textStrokeWidth()->setDoubleValue(double(text->strokeWidth));
  if (const CGColorPtr colour = text->strokeColor())
    textStrokeColor()->setVelaColor(framework::Color(colour->ColorValue()));
  textLineHeightAdjustment()->setDoubleValue(text->lineHeight());
  // If the shape's colour well was active, the text's well takes over, so that the colour panel
  // goes on with the colour of the text now being edited.
  if (shapeColor()->isActive()) textColor()->activate();
}

// The handlers that write to the text directly keep one order: leave if nothing changed, record
// the undo step while the old value is still there, set the element, then redraw the page. Font,
// size, colour and alignment also go to the open text field before the redraw.
void propertyEditor::bindTextHandlers() {
  bind("fontFamily_Open", [](propertyEditor& p, framework::ui::RectControl&, int32_t) { p.fontFamily_Open(); });
  bind("fontFamily_Change", [](propertyEditor& p, framework::ui::RectControl&, int32_t) { p.fontFamily_Change(); });
  bind("messageFontVariation_Change", [](propertyEditor& p, framework::ui::RectControl&, int32_t) {
    popup* faces = p.messageFontVariation();
    const auto text = asText(p.myElement());
    // The face popup can be without a selection, for instance just after its rows were deleted,
    // and then there is no tag to read.
    if (!p.canUpdate() || !text || faces->listIndex() < 0) return;
    const framework::String font = faces->rowTag(faces->listIndex()).stringValue();
    // Filling the panel selects the face the element already has. This test stops that selection
    // from being recorded as an edit.
    if (text->Font() == font) return;
    p.undoEngine()->addUndo(text, "font", "Change Text Font", false);
    text->Font(font);
    p.UpdateTextControl("textProperty.font", font);
    p.UpdateSelectedPage();
  });
  bind("textSize_Open", [](propertyEditor& p, framework::ui::RectControl&, int32_t) {
    p.textSize()->setUcSlider(p.ucSliderControl1());
  });
  bind("textSize_valueChanged", [](propertyEditor& p, framework::ui::RectControl&, int32_t) {
    const auto text = asText(p.myElement());
    if (!p.canUpdate() || !text) return;
    // Unclamped: a typed size beyond the range is kept.
    const double size = p.textSize()->doubleValue();
    if (size == double(text->Size())) return;
    p.undoEngine()->addUndo(text, "textSize", "Change Text Size", false);
    // The element keeps the size in single precision, while the text field is given the value as
    // typed.
    text->Size(float(size));
    p.UpdateTextControl("textProperty.size", size);
    p.UpdateSelectedPage();
  });
  bind("textColor_Action", [](propertyEditor& p, framework::ui::RectControl&, int32_t) {
    const auto text = asText(p.myElement());
    if (!p.canUpdate() || !text) return;
    // The colour is needed in two forms: the NSColor for the open text field and a CGColor for the
    // element. If either is missing, nothing is changed.
    const NSColorPtr chosen = p.textColor()->colorValue();
    const CGColorPtr colour = chosenColour(*p.textColor());
    if (!chosen || !colour) return;
    // Clearing the top byte leaves the three colour channels: 0x80FF0000 compares as 0x00FF0000.
    // The next test asks for fillColor() again, so a text without a colour accepts the first one
    // chosen, even if it equals the default used here.
    const framework::Color shown =
        text->fillColor() ? opaqueColour(text->fillColor()->ColorValue()) : framework::Color();
    if (text->fillColor() && shown == p.textColor()->velaColor()) return;
    p.undoEngine()->addUndo(text, "textColor", kChangeTextColor({}), false);
    text->fillColor(colour);
    p.UpdateTextControl("textProperty.color", framework::Variant(chosen));
    p.UpdateSelectedPage();
  });
  bind("textAlignment_Open", [](propertyEditor& p, framework::ui::RectControl&, int32_t) {
    // Segments 0 to 3 stand for alignments 1 to 4, so this order has to match the index + 1 in
    // textAlignment_Action.
    setAlignmentIcon(p.textAlignment(), 0, "alignLeft", "Left aligned");
    setAlignmentIcon(p.textAlignment(), 1, "alignCenter", "Center aligned");
    setAlignmentIcon(p.textAlignment(), 2, "alignRight", "Right aligned");
    setAlignmentIcon(p.textAlignment(), 3, "alignJustified", "Justified");
  });
  bind("textAlignment_Action", [](propertyEditor& p, framework::ui::RectControl&, int32_t index) {
    const auto text = asText(p.myElement());
    // The reverse of the step in fillTextSettings(): segment 2 gives alignment 3.
    const int32_t alignment = index + 1;
    if (!p.canUpdate() || !text || text->alignment() == alignment) return;
    p.undoEngine()->addUndo(text, "alignment", "Change Text Alignment", false);
    text->alignment(alignment);
    p.UpdateTextControl("textProperty.alignment", alignment);
    p.UpdateSelectedPage();
  });
  bind("textLineHeightAdjustment_Open", [](propertyEditor& p, framework::ui::RectControl&, int32_t) {
    p.textLineHeightAdjustment()->setUcSlider(p.ucSliderControl1());
  });
  bind("textLineHeightAdjustment_valueChanged", [](propertyEditor& p, framework::ui::RectControl&, int32_t) {
    // The key below is meant for text, so other elements are turned away before changeProperty()
    // is called.
    if (!asText(p.myElement())) return;
    p.changeProperty("lineHeight", framework::Variant(clampedValue(*p.textLineHeightAdjustment())),
                     "Adjusting Line Height", false);
  });
  bind("textStrokeWidth_Open", [](propertyEditor& p, framework::ui::RectControl&, int32_t) {
    p.textStrokeWidth()->setUcSlider(p.ucSliderControl1());
  });
  bind("textStrokeWidth_valueChanged", [](propertyEditor& p, framework::ui::RectControl&, int32_t) {
    const auto text = asText(p.myElement());
    if (!p.canUpdate() || !text) return;
    // The outline's width is held to its field's range, unlike the text size above. It is read and
    // written by key, so the comparison is made with the value as the element reports it.
    const double width = clampedValue(*p.textStrokeWidth());
    if (text->valueGet("strokeWidth").doubleValue() == width) return;
    p.undoEngine()->addUndo(text, "strokeWidth", "Change Text Stroke Width", false);
    text->valueSet("strokeWidth", framework::Variant(width));
    p.UpdateSelectedPage();
  });
  bind("textStrokeColor_Action", [](propertyEditor& p, framework::ui::RectControl&, int32_t) {
    if (!asText(p.myElement())) return;
    p.changeColour(*p.textStrokeColor(), "strokeColor", "Change Text Stroke Color");
  });
}

}  // namespace propertyEditor
