/*
 * Puts AppKit's menu messages over two Qt sources: an NSMenu wraps either a QMenu or a pop-up
 * button's combo box, and its handlers try the QMenu first. Whether a button pulls down is kept as
 * a dynamic property on the combo box, written by the setter and read by the getter and by the
 * event filter that paints the title. Registration also adds menu messages to the item, cell and
 * pop-up button classes.
 */
#include "platform/native/NSPopUpMenus.h"

#include <QComboBox>
#include <QEvent>
#include <QFont>
#include <QListView>
#include <QStyleOptionComboBox>
#include <QStylePainter>

#include "platform/corefoundation/NativeException.h"
#include "platform/coretext/CFAttributedString.h"
#include "platform/coretext/CTFont.h"
#include "platform/native/QtObjectNatives.h"
#include "platform/runtime/Registry.h"

namespace native {

namespace {

constexpr const char* kPullsDown = "merrowickPullsDown";
constexpr const char* kPainterName = "merrowickPullDownPainter";

// Paints a pull-down button with its first row as the title.
class PullDownPainter : public QObject {
 public:
  // The box is the parent, so the painter is deleted with it and the plain pointer does not
  // outlive the box.
  explicit PullDownPainter(QComboBox* box) : QObject(box), box_(box) {
    setObjectName(kPainterName);
    box->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Answering false lets the box handle the event as usual, so a painter left on a box that no
    // longer pulls down has no effect.
    if (watched != box_ || event->type() != QEvent::Paint || !box_->property(kPullsDown).toBool()) return false;
    QStylePainter painter(box_);
    QStyleOptionComboBox option;
    option.initFrom(box_);
    option.editable = false;
    option.frame = true;
    // Row 0 is the title whatever row is current: with rows "Actions", "Copy" and "Paste" and
    // "Paste" current, the button still shows "Actions". An empty box gets an empty title and
    // icon.
    option.currentText = box_->count() > 0 ? box_->itemText(0) : QString();
    option.currentIcon = box_->count() > 0 ? box_->itemIcon(0) : QIcon();
    option.iconSize = box_->iconSize();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
    // Stops the event here; otherwise the box would paint its current row over the title.
    return true;
  }

 private:
  QComboBox* box_;
};

// The text and the font at the start of an attributed string.
void applyAttributedTitle(NSMenuItem* item, const Value& title, SEL cmd) {
  Object* object = title.object();
  // A nil title leaves the item's text and font as they are.
  if (!object) return;
  auto* string = dynamic_cast<coretext::AttributedStringObject*>(object);
  if (!string)
    corefoundation::raiseNativeException(
        corefoundation::kNSInvalidArgumentException,
        std::string("-[NSMenuItem ") + selectorName(cmd) + "]: not an attributed string");
  const QString text = QString::fromStdU16String(string->text());
  coretext::FontObject* font = nullptr;
  // The font is read at index 0, a position that exists only when the text is not empty.
  if (!string->text().empty()) {
    font = dynamic_cast<coretext::FontObject*>(
        coretext::CFAttributedStringGetAttribute(string, 0, corefoundation::CFStringMakeConstant("NSFont"), nullptr));
  }
  if (NSPopUpButton* button = item->button()) {
    QComboBox* box = button->box();
    // The item holds a row number, so the row may lie past the end if the box has shrunk since;
    // then nothing is written.
    if (!box || item->row() >= box->count()) return;
    box->setItemText(item->row(), text);
    // With no font in the string an empty value is stored, which clears a font set earlier on the
    // row. The action branch below keeps its earlier font in that case.
    box->setItemData(item->row(), font ? QVariant(font->qtFont()) : QVariant(), Qt::FontRole);
  } else if (QAction* action = item->action()) {
    action->setText(text);
    if (font) action->setFont(font->qtFont());
  }
}

}  // namespace

// Retains the button so that it outlives this menu; the destructor releases it. The button must
// not be null.
NSMenu::NSMenu(NSPopUpButton* button) : Object(&classRecord()), button_(button) { button_->retain(); }

NSMenu::NSMenu(QMenu* menu) : Object(&classRecord()), menu_(menu) {}

NSMenu::~NSMenu() {
  if (button_) button_->release();
}

// Makes a new wrapper on each call, so two menus asked of one button are different objects.
NSMenu* NSMenu::forButton(NSPopUpButton* button) { return autoreleased(new NSMenu(button)); }

NSMenu* NSMenu::of(QMenu* menu) {
  // One table for the process, allocated once and never deleted, so it is not torn down at exit.
  // The lambda tells it how to make the wrapper for a menu.
  static auto* menus = new QtObjectNatives<NSMenu>;
  return menus->of(menu, [menu] { return new NSMenu(menu); });
}

ClassRecord& NSMenu::classRecord() {
  static ClassRecord record{"NSMenu"};
  return record;
}

bool pullsDown(const NSPopUpButton* button) {
  QComboBox* box = button->box();
  // A button whose box is gone counts as not pulling down.
  return box && box->property(kPullsDown).toBool();
}

void setPullsDown(NSPopUpButton* button, bool pulls) {
  QComboBox* box = button->box();
  if (!box) return;
  // Found by name: the painter has no meta-object of its own to be found by.
  if (!box->findChild<QObject*>(kPainterName, Qt::FindDirectChildrenOnly)) new PullDownPainter(box);
  // The painter is in place before the property changes, and it stays when pulling down is turned
  // off; from then on the property alone decides who paints.
  box->setProperty(kPullsDown, pulls);
  // The title row is hidden in the list but not removed, so row numbers do not shift: in a
  // pull-down of three rows, index 0 is still the title and numberOfItems still answers 3.
  if (auto* list = qobject_cast<QListView*>(box->view())) list->setRowHidden(0, pulls);
  box->update();
}

void registerPopUpMenuClasses() {
  ClassRecord* menu = registerClass(NSMenu::classRecord(), "NSObject");
  addInstanceMethod(menu, "itemAtIndex:", "@@:q", [](NSMenu* self, int64_t row) -> Object* {
    if (QMenu* items = self->menu()) {
      const QList<QAction*> actions = items->actions();
      // Rows outside the menu answer nil: with three actions, 0 to 2 are valid, while -1 and 3 are
      // not.
      return row >= 0 && row < actions.size() ? NSMenuItem::of(actions.at(row)) : nullptr;
    }
    QComboBox* box = self->button() ? self->button()->box() : nullptr;
    // Tested on the 64-bit row, before it is narrowed to 32 bits below.
    if (!box || row < 0 || row >= box->count()) return nullptr;
    return NSMenuItem::forRow(self->button(), int32_t(row));
  });
  addInstanceMethod(menu, "numberOfItems", "q@:", [](NSMenu* self) {
    if (QMenu* items = self->menu()) return int64_t(items->actions().size());
    QComboBox* box = self->button() ? self->button()->box() : nullptr;
    return int64_t(box ? box->count() : 0);
  });
  addInstanceMethod(&NSMenuItem::classRecord(), "submenu", "@@:", [](NSMenuItem* self) -> Object* {
    QAction* action = self->action();
    // An item that stands for a combo box row has no action and so answers nil.
    return action ? NSMenu::of(action->menu()) : nullptr;
  });

  addInstanceMethod(&NSCell::classRecord(), "menu", "@@:", [](NSCell* self) -> Object* {
    // Only a cell whose control is a pop-up button has a menu here; for others the cast gives null
    // and the answer is nil.
    auto* button = dynamic_cast<NSPopUpButton*>(self->controlView());
    return button ? NSMenu::forButton(button) : nullptr;
  });

  // Uses the raw form to get the selector, which the exception for a wrong argument names.
  addInstanceMethod(&NSMenuItem::classRecord(), "setAttributedTitle:", "v@:@",
                    [](const Value& self, SEL cmd, const Arguments& args) {
                      applyAttributedTitle(self.objectAs<NSMenuItem>(), args.empty() ? Value() : args[0], cmd);
                      return Value();
                    });

  ClassRecord* popUp = &NSPopUpButton::classRecord();
  addInstanceMethod(popUp, "setPullsDown:", "v@:c", [](NSPopUpButton* self, bool pulls) { setPullsDown(self, pulls); });
  addInstanceMethod(popUp, "pullsDown", "c@:", [](NSPopUpButton* self) { return pullsDown(self); });
  // The style is only stored on the button for the getter below; nothing is repainted here.
  addInstanceMethod(popUp, "setBezelStyle:", "v@:i",
                    [](NSPopUpButton* self, int32_t style) { self->bezelStyle = style; });
  addInstanceMethod(popUp, "bezelStyle", "i@:", [](NSPopUpButton* self) { return self->bezelStyle; });
}

}  // namespace native
