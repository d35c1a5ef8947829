#pragma once
// The property inspector: the column of panels beside the card editor. It
// is bound to one element, whose panels it shows and fills, or to none,
// when it shows the card options; every change handler follows the change
// protocol (changeProperty), which records the change for undo through the
// inspector's coalescing undo manager.
//
// It holds the element and the card window weakly: once either has gone
// it reads nil. Control events reach the handlers bound by name
// ("shapeColor_Action", compared without regard to case); an event without
// a handler is dropped.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bridge/cocoa/NSLabel.h"
#include "inspector/cardWindow.h"
#include "inspector/inspectorControls.h"
#include "model/cardDocument.h"
#include "model/element.h"
#include "model/tempUndoManager.h"
#include "platform/framework/Localized.h"
#include "platform/framework/String.h"
#include "platform/framework/Variant.h"
#include "platform/framework/ui/Canvas.h"
#include "platform/framework/ui/ControlSet.h"
#include "platform/framework/ui/RectControl.h"
#include "ui/ControlHolder.h"
#include "ui/ucSliderControl.h"

class tqNotificationListener;

namespace Pixelbrae {
class PBPicture;
}

namespace propertyEditor {

class propertyEditor : public framework::ui::ContainerControl {
 public:
  explicit propertyEditor(QWidget* parent = nullptr);
  ~propertyEditor() override;

  static FRAMEWORK_K(kfillColor, "propertyEditor.kfillColor", "Fill Color") static FRAMEWORK_K(
      ksecondFillColor,
      "propertyEditor.ksecondFillColor", "Second Fill Color (for Gradient)") static FRAMEWORK_K(kTextColor,
                                                                                                "propertyEditor."
                                                                                                "kTextColor",
                                                                                                "Text "
                                                                                                "Colo"
                                                                                                "r") static FRAMEWORK_K(kBorderColor,
                                                                                                                        "propertyEditor.kBorderColor",
                                                                                                                        "Border Color") static FRAMEWORK_K(kShadowColor,
                                                                                                                                                           "propertyEditor.kShadowColor",
                                                                                                                                                           "Shadow Color") static FRAMEWORK_K(kCaptionColor,
                                                                                                                                                                                              "propertyEditor.kCaptionColor",
                                                                                                                                                                                              "Color") static FRAMEWORK_K(kCaptionAngle,
                                                                                                                                                                                                                          "propertyEditor.kCaptionAngle",
                                                                                                                                                                                                                          "Angle") static FRAMEWORK_K(kChangeFillColor,
                                                                                                                                                                                                                                                      "propertyEditor.kChangeFillColor",
                                                                                                                                                                                                                                                      "Change Fill Color") static FRAMEWORK_K(kChangeGradientColor,
                                                                                                                                                                                                                                                                                              "propertyEditor.kChangeGradientColor",
                                                                                                                                                                                                                                                                                              "Change Gradient Color") static FRAMEWORK_K(kChangeTextColor,
                                                                                                                                                                                                                                                                                                                                          "propertyEditor.kChangeTextColor",
                                                                                                                                                                                                                                                                                                                                          "Change Text Color") static FRAMEWORK_K(kChangeBorderColor,
                                                                                                                                                                                                                                                                                                                                                                                  "propertyEditor.kChangeBorderColor",
                                                                                                                                                                                                                                                                                                                                                                                  "Change Border Colour") static FRAMEWORK_K(kChangeShadowColor,
                                                                                                                                                                                                                                                                                                                                                                                                                             "propertyEditor.kChangeShadowColor",
                                                                                                                                                                                                                                                                                                                                                                                                                             "Change Shadow Color")

      // The panels, in the order of the layout.
      ControlHolder* shapeSettings() const {
    return get<ControlHolder>("shapeSettings");
  }
  colourWell* shapeColor() const { return get<colourWell>("shapeColor"); }
  colourWell* fillSecondColor() const { return get<colourWell>("fillSecondColor"); }
  angleKnob* fillGradientAngleSlider() const { return get<angleKnob>("fillGradientAngleSlider"); }
  unitField* fillGradientAngle() const { return get<unitField>("fillGradientAngle"); }
  segments* fillStyle() const { return get<segments>("fillStyle"); }
  // Nil for an index the set does not hold.
  NSLabel* sectionHeaderLabel(int32_t index) const;
  NSLabel* tLabel(int32_t index) const;
  ControlHolder* textSettings() const { return get<ControlHolder>("textSettings"); }
  colourWell* textColor() const { return get<colourWell>("textColor"); }
  segments* textAlignment() const { return get<segments>("textAlignment"); }
  colourWell* textStrokeColor() const { return get<colourWell>("textStrokeColor"); }
  unitField* textSize() const { return get<unitField>("textSize"); }
  unitField* textStrokeWidth() const { return get<unitField>("textStrokeWidth"); }
  popup* fontFamily() const { return get<popup>("fontFamily"); }
  popup* messageFontVariation() const { return get<popup>("messageFontVariation"); }
  unitField* textLineHeightAdjustment() const { return get<unitField>("textLineHeightAdjustment"); }
  ControlHolder* photoSettings() const { return get<ControlHolder>("photoSettings"); }
  pickerButton* effectsButton() const { return get<pickerButton>("effectsButton"); }
  pickerButton* frameButton() const { return get<pickerButton>("frameButton"); }
  checkBox* CheckBox1() const { return get<checkBox>("CheckBox1"); }
  segments* photoRotate() const { return get<segments>("photoRotate"); }
  unitField* userPhotoScale() const { return get<unitField>("userPhotoScale"); }
  popup* photoSelector() const { return get<popup>("photoSelector"); }
  ControlHolder* borderOptions() const { return get<ControlHolder>("borderOptions"); }
  popup* borderType() const { return get<popup>("borderType"); }
  colourWell* shapeBorderColor() const { return get<colourWell>("shapeBorderColor"); }
  unitField* shapeBorder() const { return get<unitField>("shapeBorder"); }
  unitField* cornerBevel() const { return get<unitField>("cornerBevel"); }
  ControlHolder* graphicOptions() const { return get<ControlHolder>("graphicOptions"); }
  popup* graphicScaleMode() const { return get<popup>("graphicScaleMode"); }
  segments* graphicFlip() const { return get<segments>("graphicFlip"); }
  ControlHolder* otherOptions() const { return get<ControlHolder>("otherOptions"); }
  colourWell* elementDropShadowColor() const { return get<colourWell>("elementDropShadowColor"); }
  unitField* shadowDistance() const { return get<unitField>("shadowDistance"); }
  unitField* shadowBlur() const { return get<unitField>("shadowBlur"); }
  unitField* shadowAngle() const { return get<unitField>("shadowAngle"); }
  angleKnob* shadowAngleSlider() const { return get<angleKnob>("shadowAngleSlider"); }
  ControlHolder* lineTools() const { return get<ControlHolder>("lineTools"); }
  popup* lineArrowHeadStart() const { return get<popup>("lineArrowHeadStart"); }
  popup* lineArrowHeadEnd() const { return get<popup>("lineArrowHeadEnd"); }
  ControlHolder* elementDimensions() const { return get<ControlHolder>("elementDimensions"); }
  popup* dimensionUnit() const { return get<popup>("dimensionUnit"); }
  unitField* shapeRectHeight() const { return get<unitField>("shapeRectHeight"); }
  unitField* shapeRectWidth() const { return get<unitField>("shapeRectWidth"); }
  unitField* shapeRectAngle() const { return get<unitField>("shapeRectAngle"); }
  angleKnob* shapeRectAngleSlider() const { return get<angleKnob>("shapeRectAngleSlider"); }
  unitField* shapeRectTop() const { return get<unitField>("shapeRectTop"); }
  unitField* shapeRectLeft() const { return get<unitField>("shapeRectLeft"); }
  unitField* elementOpacity() const { return get<unitField>("elementOpacity"); }
  segments* arrangeControl() const { return get<segments>("arrangeControl"); }
  ControlHolder* cardOPtions() const { return get<ControlHolder>("cardOPtions"); }
  pushButton* pageSetupButton() const { return get<pushButton>("pageSetupButton"); }
  NSLabel* papername() const { return get<NSLabel>("papername"); }
  segments* cardFolds() const { return get<segments>("cardFolds"); }
  framework::ui::Canvas* marginOptions() const { return get<framework::ui::Canvas>("marginOptions"); }
  // Nil for an index other than 0 and 1.
  marginSettings* marginSettingsAt(int32_t index) const;
  framework::ui::ControlSet* marginSettingsSet() const { return marginSettings_; }
  NSLabel* MarginWarning1() const { return get<NSLabel>("MarginWarning1"); }
  checkBox* marginPreview() const { return get<checkBox>("marginPreview"); }
  ucSliderControl::ucSliderControl* ucSliderControl1() const {
    return get<ucSliderControl::ucSliderControl>("ucSliderControl1");
  }

  // The nine panels, in the layout's order.
  std::vector<ControlHolder*> panels() const;

  // The element being edited; nil when none is bound or it has gone.
  pageLayout::elementPtr myElement() const { return mmyElement.lock(); }
  void myElement(const pageLayout::elementPtr& element) { mmyElement = element; }
  // The card window; nil when none is bound or it has gone.
  cardWindow* myCardDoc() const;
  void myCardDoc(cardWindow* window);
  // True when no fill is in progress and an element is bound.
  bool canUpdate() const { return !displayingProperties && myElement(); }
  // The coalescing undo manager, made when the inspector opens; nil before.
  const std::shared_ptr<tempUndoManager>& undoEngine() const { return undoEngine_; }

  // Binds the element (nil: the card options) within the window, shows,
  // fills and stacks the panels that fit it. An error of a fill step ends
  // the call and reaches the caller; the inspector is then no longer
  // filling.
  void editElement(const pageLayout::elementPtr& element, cardWindow* window);
  // Asks the window's editor to redraw the selected page; raises
  // NilObjectException without a window or editor.
  void UpdateSelectedPage();
  // Hands a text property ("textProperty.font", ".size", ".color",
  // ".alignment") to the window's text editor while it is visible.
  void UpdateTextControl(const std::string& name, const framework::Variant& value);
  // The listener callback: the z-order notice about the bound element
  // updates the arrange buttons.
  void notificationReceived(const framework::String& name, const framework::Variant& value1,
                            const framework::Variant& value2);
  // Enables the arrange segments from the bound element's place in its
  // page's stacking order; all disabled without one.
  void updateArrangeButtons();
  // Fills the place, size and rotation fields from the bound element in the
  // unit dimensionUnit selects (row 0 inches, any other centimetres), as a
  // fill: the fields' handlers change nothing. A line shows its two end
  // points under "Start" and "End" and rotation 0, disabled. Nothing
  // happens without an element.
  void displayElementRect();

  // The change protocol: with canUpdate, and when the element's value for
  // the key differs from the value, records the change (addUndo before the
  // change), sets the value, hands a text property to the text editor and
  // asks for a redraw. True when it changed the element.
  bool changeProperty(const framework::String& key, const framework::Variant& value, const framework::String& caption,
                      bool addNow, const std::string& textProperty = {});

  // The line's picture for an arrow-head popup row and for an outline
  // style row, width × height points at scale 1.
  static std::shared_ptr<Pixelbrae::PBPicture> MakeArrowIcon(int32_t width, int32_t height, int32_t startArrowHead,
                                                             int32_t endArrowHead);
  static std::shared_ptr<Pixelbrae::PBPicture> makeLineStyleIcon(int32_t width, int32_t height, int32_t borderType);

  // The text panel's family and face lists. fontFamily_Open adds one row
  // per installed family, in the font manager's order, each titled in its
  // own font; fontFamily_Change fills the face popup with the selected
  // family's faces (tag: the PostScript name) and selects the bound text's
  // face, else row 0, which may change the text's font; it records nothing
  // itself.
  void fontFamily_Open();
  void fontFamily_Change();

  using Handler = std::function<void(propertyEditor&, framework::ui::RectControl& control, int32_t index)>;
  using WindowHandler = std::function<iconWindow*(propertyEditor&, framework::ui::RectControl& control)>;

 protected:
  // Binds the handler of "control_Event" (any letter case).
  void bind(const std::string& eventName, Handler handler);
  void bindWindow(const std::string& eventName, WindowHandler handler);

  // The fill steps of editElement, one per panel shown.
  virtual void fillPanel(ControlHolder* panel);

  virtual void Event_Open();
  void Open() final { Event_Open(); }
  // The background, F5F5F5.
  void Paint(const framework::ui::GraphicsPtr& g) override;

  bool displayingProperties = false;

 private:
  friend struct layoutBuilder;
  class listener;

  template <class T>
  T* get(const std::string& name) const {
    const auto it = controls_.find(name);
    return it == controls_.end() ? nullptr : dynamic_cast<T*>(it->second);
  }

  void CreateControls();
  void _CreateControls0();
  void _CreateControls1();
  void _CreateControls2();
  void _CreateControls3();
  void addControl(const std::string& name, QWidget* control);
  void wire(forwardingControl* control, const std::string& name);
  void raiseEvent(const std::string& name, const std::string& event, framework::ui::RectControl& control,
                  int32_t index);
  iconWindow* raiseWindowEvent(const std::string& name, framework::ui::RectControl& control);
  void openHiddenControls();
  void stack(const std::vector<ControlHolder*>& shown);
  void tickleDials();
  int32_t arrangeStatus(const pageLayout::elementPtr& element) const;
  void readDimensionUnit();

  // The handlers of the panels, bound by name once the controls exist.
  void bindFillHandlers();
  void bindOutlineHandlers();
  void bindShadowHandlers();
  void bindDimensionHandlers();
  void bindTextHandlers();
  void bindPhotoHandlers();
  void bindCardOptionHandlers();
  // The fill steps of the fill, outline, endings, shadow and opacity
  // controls; each reads the element and writes only controls.
  void fillFillSettings(pageLayout::element& element);
  void fillOutline(pageLayout::element& element);
  void fillEndings(pageLayout::element& element);
  void fillHeaderAndBevel(const pageLayout::elementPtr& element);
  void fillShadowAndOpacity(pageLayout::element& element);
  void fillTextSettings(const pageLayout::elementPtr& element);
  void fillPhotoSettings(const pageLayout::elementPtr& element);
  void fillGraphicOptions(const pageLayout::elementPtr& element);
  void fillCardOptions();
  // Puts the bound photo's image (the sample photo without one) under its
  // effect on effectsButton, the effect number as its tag, raising no
  // event; nothing when neither gives an image or no photo is bound.
  void updatePhotoEffects();
  // The photo source row "openFile": asks for an image file and makes it
  // the bound photo with one "Change Photo" record.
  void choosePhotoFile();
  // The card of the window's editor; nil without one.
  pageLayout::cardDocumentPtr shownCard() const;
  // After a change of the card's setup: calcPages, changeCardSize and a
  // redraw (erasing, or only marked for one).
  void applyCardSetup(bool erase);
  // Records the whole setup as it was (settings taken before the change)
  // on the window's undo engine at once.
  void recordCardSetup(const CFDictionaryPtr& before, const framework::String& caption);
  void changeOrientation(int32_t orientation);
  void fillFolds(const cardSetup& setup);
  // Shows the gradient controls exactly while segment 1 of fillStyle is
  // selected.
  void updateFillOptions();
  // Applies the four place and size fields (in points) to the bound element
  // with one coalesced record; nothing unless canUpdate.
  void setElementRect();
  // The record of a colour well: every action while canUpdate is a change,
  // recorded pending under the key, then the well's colour as a new colour
  // object under the same key.
  void changeColour(const colourWell& well, const framework::String& key, const framework::String& caption);
  // The image resource as a 14 × 14 template picture for a segment; nil
  // when the application has no such image.
  static std::shared_ptr<Pixelbrae::PBPicture> templateIcon(const char* resource);
  static constexpr float kSegmentIconPoints = 14;
  // The field's number kept within its minValue..maxValue (maxValue wins
  // when the two cross), as the field shows it once redrawn.
  static double clampedValue(const unitField& field);
  // Sets the knob to 360 minus the field's whole degrees when it differs.
  static void followAngle(const unitField& field, angleKnob& knob);
  // While canUpdate: writes 360 minus the knob's value into the field when
  // it differs, which raises the field's handler.
  void angleKnobMoved(const angleKnob& knob, unitField& field);

  std::map<std::string, QWidget*> controls_;
  std::map<int32_t, NSLabel*> sectionHeaderLabels_;
  std::map<int32_t, NSLabel*> tLabels_;
  framework::ui::ControlSet* marginSettings_ = nullptr;
  std::map<std::string, Handler> handlers_;
  std::map<std::string, WindowHandler> windowHandlers_;
  std::weak_ptr<pageLayout::element> mmyElement;
  std::weak_ptr<void> mmyCardDocAlive;
  cardWindow* mmyCardDoc = nullptr;
  std::shared_ptr<tempUndoManager> undoEngine_;
  std::shared_ptr<tqNotificationListener> listener_;
};

}  // namespace propertyEditor
