/*
 * Routes control events to handlers by name, shows the panels that suit the bound element, and
 * writes changed values to it with undo. An event travels from the sink set in wire to raiseEvent,
 * which looks the handler up in a map; changeProperty is the path that records and stores a new
 * value. Opening and filling set displayingProperties, which makes canUpdate false, so values
 * written into controls do not come back as edits. Event_Open has to run before the first change
 * because it makes the undo manager. Stacking-order notices come in separately, through the
 * listener, and end in updateArrangeButtons.
 */
#include "inspector/propertyEditor.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "bridge/cf/CFDictionary.h"
#include "bridge/cf/CFLocale.h"
#include "bridge/cf/CFPreferences.h"
#include "bridge/cf/CFString.h"
#include "bridge/cf/CFType.h"
#include "bridge/cf/CoreFoundation.h"
#include "bridge/cf/WrapperCast.h"
#include "bridge/cocoa/NSColor.h"
#include "bridge/cocoa/NSLabel.h"
#include "bridge/cocoa/tqNotificationCenter.h"
#include "bridge/cocoa/tqNotificationListener.h"
#include "editor/cardEditor.h"
#include "editor/textEditor.h"
#include "elements/lineElement.h"
#include "elements/simpleShape.h"
#include "elements/textCoreElement.h"
#include "images/graphicElement.h"
#include "images/photoElement.h"
#include "model/page.h"
#include "model/selectedPiece.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/ScopeExit.h"
#include "platform/framework/ui/Graphics.h"
#include "ui/ControlHolder.h"
#include "ui/roundedSlider.h"
#include "ui/ucSliderControl.h"

namespace propertyEditor {

namespace {

// Works byte by byte; the unsigned char parameter matters because std::tolower is undefined for
// negative values, which bytes above 127 would give where char is signed.
std::string lowered(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return text;
}

constexpr int32_t kPanelOverlap = 7;
constexpr int32_t kPanelLeft = -8;

}  // namespace

// Hands the notices it is sent to its inspector while the inspector lives.
class propertyEditor::listener : public tqNotificationListener {
 public:
  explicit listener(propertyEditor* owner) : owner_(owner) {}
  void notificationReceived(const framework::String& name, const framework::Variant& value1,
                            const framework::Variant& value2) override {
    if (owner_) owner_->notificationReceived(name, value1, value2);
  }
  // After this call a notice that still arrives is dropped, so the listener may outlive its
  // inspector.
  void forget() { owner_ = nullptr; }

 private:
  propertyEditor* owner_;
};

propertyEditor::propertyEditor(QWidget* parent)
    : ContainerControl(parent), listener_(std::make_shared<listener>(this)) {
  // The container's design: 300 × 1301 on F5F5F5, hidden, taking no focus.
  resize(300, 1301);
  setFocusPolicy(Qt::NoFocus);
  setVisible(false);
  CreateControls();
  bindFillHandlers();
  bindOutlineHandlers();
  bindShadowHandlers();
  bindDimensionHandlers();
  bindTextHandlers();
  bindPhotoHandlers();
  bindCardOptionHandlers();
}

// The listener is shared and holds a raw pointer back here, so the pointer is cleared before the
// inspector's memory goes.
propertyEditor::~propertyEditor() { std::static_pointer_cast<listener>(listener_)->forget(); }

void propertyEditor::Paint(const framework::ui::GraphicsPtr& g) {
  g->setForeColor(framework::Color::rgb(0xF5, 0xF5, 0xF5));
  g->fillRect(0, 0, QWidget::width(), QWidget::height());
}

NSLabel* propertyEditor::sectionHeaderLabel(int32_t index) const {
  // Uses find rather than the subscript operator, which would insert a nil label for an unknown
  // index.
  const auto it = sectionHeaderLabels_.find(index);
  return it == sectionHeaderLabels_.end() ? nullptr : it->second;
}

NSLabel* propertyEditor::tLabel(int32_t index) const {
  const auto it = tLabels_.find(index);
  return it == tLabels_.end() ? nullptr : it->second;
}

marginSettings* propertyEditor::marginSettingsAt(int32_t index) const {
  if (!marginSettings_ || index < 0 || index >= marginSettings_->count()) return nullptr;
  return dynamic_cast<marginSettings*>(marginSettings_->member(index));
}

std::vector<ControlHolder*> propertyEditor::panels() const {
  return {textSettings(), photoSettings(),     borderOptions(),  lineTools(),  shapeSettings(),
          otherOptions(), elementDimensions(), graphicOptions(), cardOPtions()};
}

// The window pointer is raw, so it is handed out only while the window's lifetime token is alive.
// Callers should ask again at each use instead of keeping the result.
cardWindow* propertyEditor::myCardDoc() const { return mmyCardDocAlive.expired() ? nullptr : mmyCardDoc; }

void propertyEditor::myCardDoc(cardWindow* window) {
  mmyCardDoc = window;
  mmyCardDocAlive = window ? window->lifetime() : std::weak_ptr<void>();
}

// ------------------------------------------------------------ event binding

void propertyEditor::addControl(const std::string& name, QWidget* control) {
  control->setObjectName(QString::fromStdString(name));
  // The name is the key that the typed accessors look up through get; adding a second control
  // under the same name replaces the first entry.
  controls_[name] = control;
}

void propertyEditor::wire(forwardingControl* control, const std::string& name) {
  // A forwardingControl is not itself a RectControl, so this casts across to the control's other
  // base. When that base is missing, events are dropped and the window source answers nil.
  auto* rect = dynamic_cast<framework::ui::RectControl*>(control);
  control->setSink([this, name, rect](const std::string& event, int32_t index) {
    if (rect) raiseEvent(name, event, *rect, index);
  });
  control->setWindowSource(
      [this, name, rect]() -> iconWindow* { return rect ? raiseWindowEvent(name, *rect) : nullptr; });
}

void propertyEditor::bind(const std::string& eventName, Handler handler) {
  // The key is lowered here and again in raiseEvent, so the two must stay in step. Binding the
  // same name twice keeps only the later handler.
  handlers_[lowered(eventName)] = std::move(handler);
}

void propertyEditor::bindWindow(const std::string& eventName, WindowHandler handler) {
  windowHandlers_[lowered(eventName)] = std::move(handler);
}

void propertyEditor::raiseEvent(const std::string& name, const std::string& event, framework::ui::RectControl& control,
                                int32_t index) {
  // For the control "shapeColor" and the event "Action" the key becomes "shapecolor_action".
  const auto it = handlers_.find(lowered(name + "_" + event));
  if (it != handlers_.end()) it->second(*this, control, index);
}

iconWindow* propertyEditor::raiseWindowEvent(const std::string& name, framework::ui::RectControl& control) {
  const auto it = windowHandlers_.find(lowered(name + "_gimmieWindowType"));
  return it == windowHandlers_.end() ? nullptr : it->second(*this, control);
}

// ------------------------------------------------------------ open

void propertyEditor::Event_Open() {
  // The rows chosen here are the inspector's, not the user's.
  displayingProperties = true;
  // Clears the flag on every way out, including an exception; if it stayed set, canUpdate would
  // refuse all later edits.
  framework::ScopeExit opened([this] { displayingProperties = false; });
  readDimensionUnit();
  undoEngine_ = std::make_shared<tempUndoManager>();
  // Runs after readDimensionUnit, which leaves -1 when nothing usable is stored; only then does
  // the user's locale choose, row 1 for metric and row 0 otherwise.
  if (dimensionUnit()->listIndex() < 0) dimensionUnit()->setListIndex(CFLocale::currentUser()->isMetric() ? 1 : 0);
  tqNotificationCenter::listen(listener_, framework::String(tqNotificationCenter::kPageSelectedPieceZOrderChanged));
  openHiddenControls();
}

// The stored row under "propertyEditor"/"dimensionUnit"; no row (-1) when
// the value is absent, not a dictionary, or not a row of the popup.
void propertyEditor::readDimensionUnit() {
  // Clearing the row first means that each early return and the catch below leave -1, which
  // Event_Open takes as a sign to use the locale.
  dimensionUnit()->setListIndex(-1);
  try {
    const corefoundation::CFTypeRef stored = CFPreferences::CopyAppValue(std::make_shared<CFString>("propertyEditor"));
    if (!stored) return;
    const framework::Variant value = CFType::CreateCorrectCFType(stored, false);
    const CFDictionaryPtr settings = CoreFoundation::wrapperCast<CFDictionary>(value);
    const framework::Variant row = CoreFoundation::Value(settings, "dimensionUnit", framework::Variant());
    if (!row.isNumeric()) return;
    const double number = row.doubleValue();
    // Only the exact values 0 and 1 pass, so a stored 2 or 0.5 leaves the row at -1.
    if (number == 0 || number == 1) dimensionUnit()->setListIndex(int32_t(number));
  } catch (const framework::RuntimeException&) {
    // A damaged preference counts as absent.
  }
}

// Every control opens before the first fill, also while the inspector or
// a panel is hidden.
void propertyEditor::openHiddenControls() { framework::ui::openControlsWithin(this); }

// ------------------------------------------------------------ binding

void propertyEditor::editElement(const pageLayout::elementPtr& element, cardWindow* window) {
  displayingProperties = true;
  framework::ScopeExit filled([this] { displayingProperties = false; });
  // The window and element are bound before any panel is filled, since fill steps such as
  // updateArrangeButtons read them back through myCardDoc and myElement.
  myCardDoc(window);
  myElement(element);
  if (element && window) {
    // The element and the inspector's coalescing manager are given the same window engine. The
    // manager is tested because it is nil until the inspector has opened.
    element->undoEngine(window->undoEngine());
    if (undoEngine_) undoEngine_->undoEngine(window->undoEngine());
  }
  std::vector<ControlHolder*> shown;
  // All panels are hidden first, and those wanted become visible again only in stack, after every
  // fill step has succeeded.
  for (ControlHolder* panel : panels()) panel->hide();
  // Despite its name this only queues and fills the panel. The order of the calls below is the
  // order from top to bottom in the column.
  auto show = [&](ControlHolder* panel) {
    shown.push_back(panel);
    fillPanel(panel);
  };
  if (element) {
    if (std::dynamic_pointer_cast<pageLayout::simpleShape>(element) ||
        std::dynamic_pointer_cast<pageLayout::lineElement>(element)) {
      // A shape has no panel of its own.
    } else if (std::dynamic_pointer_cast<pageLayout::textCoreElement>(element)) {
      show(textSettings());
    } else if (std::dynamic_pointer_cast<pageLayout::photoElement>(element)) {
      show(photoSettings());
    } else if (std::dynamic_pointer_cast<pageLayout::graphicElement>(element)) {
      show(graphicOptions());
    }
    // These panels depend on what the element carries, not on its type. A line with a border and
    // no fill gets borderOptions, lineTools, otherOptions and elementDimensions, in that order.
    if (element->fill) show(shapeSettings());
    if (element->border) show(borderOptions());
    if (std::dynamic_pointer_cast<pageLayout::lineElement>(element)) show(lineTools());
    show(otherOptions());
    show(elementDimensions());
    updateArrangeButtons();
  } else {
    show(cardOPtions());
  }
  // Stacking comes after the fills, so a panel height altered by a fill step is the one measured.
  stack(shown);
  tickleDials();
}

// The first panel touches the top edge, each next one overlaps the one
// before by 7, all 8 left of the inspector; the inspector takes the sum of
// their heights less the overlaps.
void propertyEditor::stack(const std::vector<ControlHolder*>& shown) {
  int32_t total = 0;
  // The overlap is taken off for the last panel too. Heights of 100 and 60 give 93 + 53 = 146,
  // with the panels at 0 and 93, so the last one reaches 7 below the inspector's own height.
  for (const ControlHolder* panel : shown) total += panel->QWidget::height() - kPanelOverlap;
  resize(QWidget::width(), total);
  int32_t top = 0;
  for (ControlHolder* panel : shown) {
    panel->move(kPanelLeft, top);
    panel->show();
    top += panel->QWidget::height() - kPanelOverlap;
  }
}

void propertyEditor::tickleDials() {
  shapeRectAngleSlider()->tickleFrame();
  shadowAngleSlider()->tickleFrame();
  fillGradientAngleSlider()->tickleFrame();
}

// ------------------------------------------------------------ page and text

void propertyEditor::UpdateSelectedPage() {
  cardWindow* window = myCardDoc();
  if (!window) throw framework::NilObjectException("propertyEditor.UpdateSelectedPage: no card window");
  pageLayout::cardEditor* editor = window->myEditor();
  if (!editor) throw framework::NilObjectException("propertyEditor.UpdateSelectedPage: no card editor");
  editor->refreshSelectedPage();
}

void propertyEditor::UpdateTextControl(const std::string& name, const framework::Variant& value) {
  cardWindow* window = myCardDoc();
  pageLayout::textEditor* field = window ? window->myTextEditor() : nullptr;
  // A missing window, a missing editor or a hidden editor is normal here and ends the call
  // quietly, unlike in UpdateSelectedPage, which raises.
  if (!field || !field->isVisible()) return;
  const std::string key = lowered(name);
  if (key == "textproperty.font") {
    field->forceTextFont(value.utf8());
  } else if (key == "textproperty.size") {
    // The field shows the text at its size on screen.
    pageLayout::cardEditor* editor = window->myEditor();
    // At a preview scale of 1.5 a 12 point text is shown at 18; without a card editor the size
    // passes through unscaled.
    const double scale = editor ? editor->previewScale() : 1;
    field->forceTextSize(float(value.doubleValue() * scale));
  } else if (key == "textproperty.color") {
    const NSColorPtr colour = value.objectAs<NSColor>();
    // The value may hold either an NSColor object or a plain colour; the plain form is read only
    // when no object is found.
    field->forceTextColor(colour ? colour->VelaColor() : value.colorValue());
  } else if (key == "textproperty.alignment") {
    field->forceTextAlignment(value.int32Value());
  }
}

// ------------------------------------------------------------ change protocol

bool propertyEditor::changeProperty(const framework::String& key, const framework::Variant& value,
                                    const framework::String& caption, bool addNow, const std::string& textProperty) {
  if (!canUpdate()) return false;
  const pageLayout::elementPtr element = myElement();
  // An unchanged value stops here, so it leaves no undo record and causes no redraw.
  if (element->valueGet(key) == value) return false;
  // Checked before anything is touched, so this exception leaves the element as it was.
  if (!undoEngine_) throw framework::NilObjectException("propertyEditor: the undo manager is made at open");
  // Must come before valueSet: the call is passed no old value, so it has to run while the element
  // still holds it.
  undoEngine_->addUndo(element, key, caption, addNow);
  element->valueSet(key, value);
  if (!textProperty.empty()) UpdateTextControl(textProperty, value);
  UpdateSelectedPage();
  return true;
}

// ------------------------------------------------------------ arrangement

void propertyEditor::notificationReceived(const framework::String& name, const framework::Variant& value1,
                                          const framework::Variant& /*value2*/) {
  if (lowered(name.toUTF8()) != lowered(tqNotificationCenter::kPageSelectedPieceZOrderChanged)) return;
  const pageLayout::elementPtr element = myElement();
  // Compares identity, not content. The test for a bound element comes first so that a notice
  // without an element cannot match an empty binding as nil equal to nil.
  if (element && value1.objectAs<pageLayout::element>() == element) updateArrangeButtons();
}

// The stacking status of the element: the editor's selection's when it
// holds the element, else from the element's index in its page; -1 with
// no element or page.
int32_t propertyEditor::arrangeStatus(const pageLayout::elementPtr& element) const {
  if (!element) return -1;
  if (cardWindow* window = myCardDoc())
    if (pageLayout::cardEditor* editor = window->myEditor()) try {
        const pageLayout::selectedPiecePtr selection = editor->selItem();
        // A selection of some other piece says nothing about this element, so the search goes on
        // to the page.
        if (selection && selection->piece == element) return selection->zStatus();
      } catch (const framework::NilObjectException&) {
        // No bound card: fall back on the page.
      }
  const pageLayout::pagePtr page = element->parent();
  if (!page) return -1;
  const int32_t count = int32_t(page->item.size());
  const auto at = std::find(page->item.begin(), page->item.end(), element);
  if (at == page->item.end()) return -1;
  const int32_t index = int32_t(at - page->item.begin());
  // Tested before the ends, because a lone element has index 0 and would otherwise count as being
  // at the bottom. With three items, index 0 is the bottom, 1 the middle and 2 the top.
  if (count == 1) return pageLayout::selectedPiece::kOnlyElement;
  if (index == 0) return pageLayout::selectedPiece::kAtTheBottom;
  if (index == count - 1) return pageLayout::selectedPiece::kAtTheTop;
  return pageLayout::selectedPiece::kInTheMiddle;
}

void propertyEditor::updateArrangeButtons() {
  const int32_t z = arrangeStatus(myElement());
  // An only element and the status -1 match neither test, so all four segments are disabled. At
  // the top, segments 0 and 1 are enabled and 2 and 3 are not; at the bottom it is the reverse.
  const bool back = z == pageLayout::selectedPiece::kInTheMiddle || z == pageLayout::selectedPiece::kAtTheTop;
  const bool forward = z == pageLayout::selectedPiece::kInTheMiddle || z == pageLayout::selectedPiece::kAtTheBottom;
  segments* control = arrangeControl();
  control->item(0)->setEnabled(back);
  control->item(1)->setEnabled(back);
  control->item(2)->setEnabled(forward);
  control->item(3)->setEnabled(forward);
}

}  // namespace propertyEditor
