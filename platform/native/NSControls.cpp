/*
 * Implements the native button, text field, segmented control, image view, pop-up button and menu
 * item over Qt widgets and actions, and registers their messages. A setter stores its value first
 * and then brings the Qt side in line, often through a shared hook such as attributesChanged that
 * reads all the stored state again. Images are held by retained pointers, swapped through one
 * helper and released in the destructors. Qt objects are looked up at each use, and many methods
 * do nothing to the screen when the expected widget is absent.
 */
#include "platform/native/NSControls.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <algorithm>
#include <cmath>

#include "platform/native/Foundation.h"
#include "platform/native/NSColor.h"
#include "platform/native/NSColorPanel.h"
#include "platform/native/NSColorWell.h"
#include "platform/native/NSPopover.h"
#include "platform/native/QtObjectNatives.h"

namespace native {

namespace {

// Stores `object` in a retained slot, releasing what it held.
template <typename T>
void retainInto(T*& slot, T* object) {
  // The new object is retained before the old one is released, so storing the same object again
  // cannot destroy it. Either side may be null, and a null object empties the slot.
  if (object) object->retain();
  if (slot) slot->release();
  slot = object;
}

NSImage* imageArgument(const Value& value, SEL cmd) {
  // nil is a valid argument that clears the image, while an object that is not an NSImage raises
  // an exception naming the selector.
  if (value.isNil()) return nullptr;
  auto* image = value.objectAs<NSImage>();
  if (!image) raiseNativeException(kNSInvalidArgumentException, selectorName(cmd) + ": no image given");
  return image;
}

}  // namespace

// Returns where to draw the image, centred in the bounds. With bounds of 100 by 100, a 200 by 100
// image becomes 100 by 50 at a top offset of 25 under modes 0 and 3, and 100 by 100 under mode 1.
// A 50 by 50 image keeps its size under mode 0 but grows to 100 by 100 under mode 3. Unscaled
// images may reach beyond the bounds, and an empty image gives an empty rectangle, which
// paintImage skips.
QRectF scaledImageRect(QSizeF imageSize, const QRectF& bounds, int32_t scaling) {
  if (imageSize.isEmpty()) return QRectF();
  QSizeF size = imageSize;
  switch (scaling) {
    case 0:  // proportionally down
      if (size.width() > bounds.width() || size.height() > bounds.height())
        size = size.scaled(bounds.size(), Qt::KeepAspectRatio);
      break;
    case 1: size = bounds.size(); break;
    case 3: size = size.scaled(bounds.size(), Qt::KeepAspectRatio); break;
    default: break;  // 2: none
  }
  QRectF placed(QPointF(), size);
  placed.moveCenter(bounds.center());
  return placed;
}

void paintImage(QPainter& painter, const NSImage* image, const QRectF& target) {
  if (!image || target.isEmpty()) return;
  // The target is in logical units, but the pixels are asked for in device pixels to stay sharp on
  // dense screens: a target 16 wide at ratio 2 asks for 32.
  const double ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
  const QImage pixels = image->bestPixels(target.width() * ratio, target.height() * ratio);
  if (pixels.isNull()) return;
  // Save and restore keep the smoothing hint from leaking into the caller's later drawing.
  painter.save();
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(target, pixels);
  painter.restore();
}

// ----------------------------------------------------------------- NSButton

NSButton::NSButton(ClassRecord* cls, QAbstractButton* button, bool ownsWidget) : NSControl(cls, button, ownsWidget) {}

NSButton::~NSButton() {
  if (image_) image_->release();
}

ClassRecord& NSButton::classRecord() {
  static ClassRecord record{"NSButton"};
  return record;
}

void NSButton::setImage(NSImage* image) {
  retainInto(image_, image);
  attributesChanged();
}

bool NSButton::isBordered() const {
  auto* push = qobject_cast<QPushButton*>(widget());
  // Flatness exists only on QPushButton, so any other kind of button reports a border, and
  // setBordered leaves it alone.
  return !push || !push->isFlat();
}

void NSButton::setBordered(bool bordered) {
  if (auto* push = qobject_cast<QPushButton*>(widget())) push->setFlat(!bordered);
}

void NSButton::attributesChanged() {
  auto* button = qobject_cast<QAbstractButton*>(widget());
  if (!button) return;
  if (!image_) {
    button->setIcon(QIcon());
    return;
  }
  button->setIcon(image_->qIcon());
  const QSizeF points(image_->size().width, image_->size().height);
  // Keeps 4 pixels free on each side, so a 28 by 28 button has room for 20 by 20, and a 32 by 32
  // image under mode 0 shrinks to that. A button too small to leave room, for instance one not
  // laid out yet, uses the image's own size as the bounds instead.
  const QRectF room = QRectF(button->rect()).adjusted(4, 4, -4, -4);
  const QRectF placed =
      scaledImageRect(points, room.isEmpty() ? QRectF(QPointF(), points) : room, cell()->imageScaling);
  button->setIconSize(placed.size().toSize());
  button->update();
}

// -------------------------------------------------------------- NSTextField

ClassRecord& NSTextField::classRecord() {
  static ClassRecord record{"NSTextField"};
  return record;
}

void NSTextField::setBezelStyle(int32_t style) {
  bezelStyle_ = style;
  applyBezelStyle();
}

// Called when the style changes and again from attributesChanged, because the bezeled flag also
// decides the result. The empty sheet in the other case takes an earlier rounded look away.
void NSTextField::applyBezelStyle() {
  QWidget* field = widget();
  if (!field) return;
  // The rounded bezel shows only while the field is bezeled.
  field->setStyleSheet(bezelStyle_ == 1 && bezeled
                           ? QStringLiteral("QLineEdit { border: 1px solid palette(mid); border-radius: "
                                            "9px; padding: 0 6px; background: palette(base); }")
                           : QString());
}

NSTextField::~NSTextField() {
  if (textColor_) textColor_->release();
}

void NSTextField::setTextColor(Object* color) {
  retainInto(textColor_, color);
  attributesChanged();
}

std::string NSTextField::stringValue() const {
  auto* field = qobject_cast<QLineEdit*>(widget());
  return field ? field->text().toStdString() : std::string();
}

void NSTextField::setStringValue(const std::string& text) {
  if (auto* field = qobject_cast<QLineEdit*>(widget())) field->setText(QString::fromStdString(text));
}

// Hides the selection while the field lacks focus: the highlight turns transparent and selected
// text takes the normal text colour. That colour is read from the given palette, so callers must
// set Text before calling this.
void NSTextField::setSelectionColours(QPalette& palette, bool focused) {
  palette.setColor(QPalette::Highlight,
                   focused ? QGuiApplication::palette().color(QPalette::Highlight) : QColor(Qt::transparent));
  palette.setColor(QPalette::HighlightedText, focused ? QGuiApplication::palette().color(QPalette::HighlightedText)
                                                      : palette.color(QPalette::Text));
}

void NSTextField::focusChanged() {
  auto* field = qobject_cast<QLineEdit*>(widget());
  if (!field) return;
  // Starts from the field's present palette, so a Text colour made transparent under the label
  // stays transparent, and selected text without focus is then hidden too.
  QPalette palette = field->palette();
  setSelectionColours(palette, field->hasFocus());
  field->setPalette(palette);
}

// Rebuilds the field's look from all its flags, so it can run after any change and in any order of
// setters. An editable field draws its own text. A field that is not editable shows it through a
// label laid over it, since a QLineEdit has a single line and cannot wrap. The label is made when
// first needed and afterwards only shown or hidden.
void NSTextField::attributesChanged() {
  NSControl::attributesChanged();
  auto* field = qobject_cast<QLineEdit*>(widget());
  if (!field) return;
  field->setReadOnly(!editable);
  field->setFrame(bezeled);
  applyBezelStyle();
  QPalette palette = field->palette();
  double rgba[4];
  auto* color = dynamic_cast<NSColor*>(textColor_);
  // nil, an object of another class or a colour without RGB components sets no text colour here.
  if (color && color->rgba(rgba)) {
    const QColor text = QColor::fromRgbF(float(rgba[0]), float(rgba[1]), float(rgba[2]), float(rgba[3]));
    palette.setColor(QPalette::Text, text);
    // QLabel draws with WindowText by default and QLineEdit with Text, so both are set for the
    // colour to show in either widget.
    palette.setColor(QPalette::WindowText, text);
  } else if (label_) {
    // The field's own text colour was hidden while the label showed.
    palette.setColor(QPalette::Text, QGuiApplication::palette().color(QPalette::Text));
  }
  // A transparent base lets whatever lies behind the field show through.
  palette.setColor(QPalette::Base,
                   drawsBackground ? QGuiApplication::palette().color(QPalette::Base) : Qt::transparent);
  // Must follow the text colour above, which it copies for selected text when the field has no
  // focus.
  setSelectionColours(palette, field->hasFocus());
  field->setPalette(palette);
  // Leaves early only while no label exists. Once there is one, an editable field must go on to
  // the end, where the label is hidden again.
  if (editable && !label_) return;
  if (!label_) {
    // The label is a child of the field, so Qt deletes it with the field, and the layout without
    // margins stretches it over the whole area. The present text is copied once by hand, because
    // textChanged reports later changes only. Doing all this once also avoids a second layout and
    // a second connection.
    label_ = new QLabel(field);
    auto* layout = new QHBoxLayout(field);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(label_);
    label_->setText(field->text());
    QObject::connect(field, &QLineEdit::textChanged, label_, &QLabel::setText);
  }
  QPalette shown = palette;
  shown.setColor(QPalette::Text, palette.color(QPalette::Text));  // not inherited from the field
  label_->setPalette(shown);
  // While the label shows the text, the field under it draws none.
  QPalette under = palette;
  if (!editable) under.setColor(QPalette::Text, Qt::transparent);
  field->setPalette(under);
  label_->setAlignment(field->alignment());
  // Wrapping is off when the control has no cell.
  label_->setWordWrap(cell() && cell()->wraps);
  label_->setTextInteractionFlags(selectable ? Qt::TextSelectableByMouse : Qt::NoTextInteraction);
  label_->setAutoFillBackground(drawsBackground);
  label_->setVisible(!editable);
}

// ------------------------------------------------------- NSSegmentedControl

NSSegmentedControl::~NSSegmentedControl() {
  // An entry may exist without an image, because segmentAt creates entries on first access.
  for (auto& entry : segments_)
    if (entry.second.image) entry.second.image->release();
}

ClassRecord& NSSegmentedControl::classRecord() {
  static ClassRecord record{"NSSegmentedControl"};
  return record;
}

// The one range check for the segment getters and setters: with three segments, 0 to 2 pass and 3
// or -1 raises a range exception. An entry is created with default values the first time its
// segment is asked for, so the reference must not be assumed to mean that something was set.
NSSegmentedControl::Segment& NSSegmentedControl::segmentAt(int32_t segment) {
  if (segment < 0 || segment >= segmentCount())
    raiseNativeException(kNSRangeException,
                         "-[NSSegmentedControl]: segment " + std::to_string(segment) + " lies outside the control");
  return segments_[segment];
}

void NSSegmentedControl::setSegmentStyle(int32_t style) {
  segmentStyle_ = style;
  // The style is stored before the hook runs, so the hook sees the new value. The image and
  // scaling setters below keep the same order.
  segmentsChanged();
}

NSImage* NSSegmentedControl::imageForSegment(int32_t segment) const {
  // The cast is needed because segmentAt may add an entry, even for a plain read.
  return const_cast<NSSegmentedControl*>(this)->segmentAt(segment).image;
}

void NSSegmentedControl::setImage(NSImage* image, int32_t segment) {
  // segmentAt runs before the helper's body, so a bad index raises before the image is retained
  // and no reference is lost.
  retainInto(segmentAt(segment).image, image);
  segmentsChanged();
}

int32_t NSSegmentedControl::imageScaling(int32_t segment) const {
  return const_cast<NSSegmentedControl*>(this)->segmentAt(segment).scaling;
}

void NSSegmentedControl::setImageScaling(int32_t scaling, int32_t segment) {
  segmentAt(segment).scaling = scaling;
  segmentsChanged();
}

// -------------------------------------------------------------- NSImageView

NSImageView::~NSImageView() {
  if (image_) image_->release();
}

ClassRecord& NSImageView::classRecord() {
  static ClassRecord record{"NSImageView"};
  return record;
}

void NSImageView::setImage(NSImage* image) {
  retainInto(image_, image);
  attributesChanged();
}

// Draws the frame first and the image inside it. Style 0 has no frame, style 1 a one-pixel frame
// filled with the base colour, and any other style a two-pixel frame without fill. With a frame
// the image loses 4 units on each side, so a 100 by 100 view leaves 92 by 92. An empty view still
// shows its frame.
void NSImageView::paint(QPainter& painter, const QRectF& bounds) const {
  QRectF inside = bounds;
  if (imageFrameStyle != 0) {
    painter.save();
    const QPalette& palette = widget() ? widget()->palette() : QPalette();
    painter.setPen(QPen(palette.color(QPalette::Mid), imageFrameStyle == 1 ? 1 : 2));
    painter.setBrush(imageFrameStyle == 1 ? QBrush(palette.color(QPalette::Base)) : QBrush(Qt::NoBrush));
    painter.drawRect(bounds.adjusted(1, 1, -1, -1));
    painter.restore();
    // Assigned after restore, so the pen and brush of the frame do not reach the image drawing.
    inside = bounds.adjusted(4, 4, -4, -4);
  }
  if (!image_) return;
  const QSizeF points(image_->size().width, image_->size().height);
  paintImage(painter, image_, scaledImageRect(points, inside, imageScaling));
}

// ------------------------------------------------------------ NSPopUpButton

NSPopUpButton::NSPopUpButton(ClassRecord* cls, QComboBox* box, bool ownsWidget) : NSControl(cls, box, ownsWidget) {}

NSPopUpButton::~NSPopUpButton() {
  // Clearing a row's image leaves a null entry behind, hence the check.
  for (auto& entry : images_)
    if (entry.second) entry.second->release();
}

ClassRecord& NSPopUpButton::classRecord() {
  static ClassRecord record{"NSPopUpButton"};
  return record;
}

QComboBox* NSPopUpButton::box() const { return qobject_cast<QComboBox*>(widget()); }

NSImage* NSPopUpButton::imageAt(int32_t row) const {
  auto it = images_.find(row);
  return it == images_.end() ? nullptr : it->second;
}

// Keeps the image under its row number even if there is no combo box to show it, so imageAt still
// returns it. The combo box has one icon size for all rows, which only ever grows here: after a 16
// by 16 image, one of 24 by 12 makes it 24 by 16. Fractions round up, so 15.5 counts as 16.
void NSPopUpButton::setImageAt(int32_t row, NSImage* image) {
  retainInto(images_[row], image);
  QComboBox* combo = box();
  if (!combo) return;
  combo->setItemIcon(row, image ? image->qIcon() : QIcon());
  // Row images show at their own size, as a menu shows them.
  if (image)
    combo->setIconSize(
        combo->iconSize().expandedTo(QSize(int(std::ceil(image->size().width)), int(std::ceil(image->size().height)))));
}

// --------------------------------------------------------------- NSMenuItem

NSMenuItem::NSMenuItem(QAction* action) : Object(&classRecord()), action_(action) {}

// An item for a pop-up row keeps no image or tool tip of its own but works through the button. It
// retains the button, which must not be null, so the item stays usable after others let the button
// go.
NSMenuItem::NSMenuItem(NSPopUpButton* button, int32_t row) : Object(&classRecord()), button_(button), row_(row) {
  button_->retain();
}

NSMenuItem::~NSMenuItem() {
  if (image_) image_->release();
  if (button_) button_->release();
}

ClassRecord& NSMenuItem::classRecord() {
  static ClassRecord record{"NSMenuItem"};
  return record;
}

NSMenuItem* NSMenuItem::of(QAction* action) {
  // The table is allocated once and never deleted, so it does not take part in the destruction of
  // statics at exit. The lambda is passed so that the table can make an item for an action.
  static auto* items = new QtObjectNatives<NSMenuItem>;
  return items->of(action, [action] { return new NSMenuItem(action); });
}

// Each call makes a new object, so two items for one row differ as pointers but show the same
// state, since both read it from the button.
NSMenuItem* NSMenuItem::forRow(NSPopUpButton* button, int32_t row) { return autoreleased(new NSMenuItem(button, row)); }

NSImage* NSMenuItem::image() const { return button_ ? button_->imageAt(row_) : image_; }

void NSMenuItem::setImage(NSImage* image) {
  // A row's image belongs to the button, so image_ stays null for such an item and the destructor
  // has nothing of it to release.
  if (button_) {
    button_->setImageAt(row_, image);
    return;
  }
  retainInto(image_, image);
  if (action_) action_->setIcon(image ? image->qIcon() : QIcon());
}

std::string NSMenuItem::toolTip() const {
  // A row's tool tip lives in the combo box's item data, so it needs no storage here; without a
  // combo box the answer is empty.
  if (button_) return button_->box() ? button_->box()->itemData(row_, Qt::ToolTipRole).toString().toStdString() : "";
  return action_ ? action_->toolTip().toStdString() : std::string();
}

void NSMenuItem::setToolTip(const std::string& text) {
  if (button_) {
    if (button_->box()) button_->box()->setItemData(row_, QString::fromStdString(text), Qt::ToolTipRole);
    return;
  }
  if (!action_) return;
  action_->setToolTip(QString::fromStdString(text));
  // A QMenu does not show the tool tips of its actions unless told to, so setting the text alone
  // would have no visible effect. The action may be owned by one menu and added to others, so the
  // parent and every associated menu are switched on.
  if (QMenu* menu = qobject_cast<QMenu*>(action_->parent())) menu->setToolTipsVisible(true);
  for (QObject* owner : action_->associatedObjects())
    if (QMenu* menu = qobject_cast<QMenu*>(owner)) menu->setToolTipsVisible(true);
}

// ------------------------------------------------------------- registration

namespace {

void registerButtonClasses() {
  ClassRecord* button = registerClass(NSButton::classRecord(), "NSControl",
                                      [] { return new NSButton(&NSButton::classRecord(), new QPushButton(), true); });
  addInstanceMethod(button, "setImage:", "v@:@", [](const Value& self, SEL cmd, const Arguments& args) {
    // A missing argument is treated as nil and clears the image; the other image setters below do
    // the same.
    self.objectAs<NSButton>()->setImage(imageArgument(args.empty() ? Value() : args[0], cmd));
    return Value();
  });
  addInstanceMethod(button, "image", "@@:", [](NSButton* self) { return self->image(); });
  addInstanceMethod(button, "setBezelStyle:", "v@:i", [](NSButton* self, int32_t style) {
    // Here the style is only stored and the button refreshed; attributesChanged above does not
    // read it.
    self->bezelStyle = style;
    self->attributesChanged();
  });
  addInstanceMethod(button, "bezelStyle", "i@:", [](NSButton* self) { return self->bezelStyle; });
  addInstanceMethod(button, "setBordered:", "v@:c", [](NSButton* self, bool bordered) { self->setBordered(bordered); });
  addInstanceMethod(button, "isBordered", "c@:", [](NSButton* self) { return self->isBordered(); });

  ClassRecord* field = registerClass(NSTextField::classRecord(), "NSControl", [] {
    return new NSTextField(&NSTextField::classRecord(), new QLineEdit(), true);
  });
  addInstanceMethod(field, "setBezelStyle:", "v@:i",
                    [](NSTextField* self, int32_t style) { self->setBezelStyle(style); });
  addInstanceMethod(field, "bezelStyle", "i@:", [](NSTextField* self) { return self->bezelStyle(); });
  // Four flags share one pair of message bodies, with a pointer to member choosing the field. For
  // example, "setEditable:" writes editable and then runs attributesChanged, which shows or hides
  // the label. A new flag of this kind needs one more row and no new code.
  const struct {
    const char* setter;
    const char* getter;
    bool NSTextField::*flag;
  } flags[] = {{"setDrawsBackground:", "drawsBackground", &NSTextField::drawsBackground},
               {"setEditable:", "isEditable", &NSTextField::editable},
               {"setSelectable:", "isSelectable", &NSTextField::selectable},
               {"setBezeled:", "isBezeled", &NSTextField::bezeled}};
  for (const auto& entry : flags) {
    // Copied to a local so that the lambdas can capture it by value; they outlive this loop and
    // the table.
    bool NSTextField::*flag = entry.flag;
    addInstanceMethod(field, entry.setter, "v@:c", [flag](NSTextField* self, bool value) {
      self->*flag = value;
      self->attributesChanged();
    });
    addInstanceMethod(field, entry.getter, "c@:", [flag](NSTextField* self) { return self->*flag; });
  }
  addInstanceMethod(field, "setTextColor:", "v@:@", [](const Value& self, SEL, const Arguments& args) {
    // The argument's class is not checked here; attributesChanged takes a colour from it only if
    // it is an NSColor.
    self.objectAs<NSTextField>()->setTextColor(args.empty() ? nullptr : args[0].object());
    return Value();
  });
  addInstanceMethod(field, "textColor", "@@:", [](NSTextField* self) { return self->textColor(); });
}

void registerSegmentedClass() {
  // No maker function is passed, unlike for the button and the text field; the image view and
  // pop-up button are registered the same way.
  ClassRecord* segmented = registerClass(NSSegmentedControl::classRecord(), "NSControl");
  addInstanceMethod(segmented, "setSegmentStyle:", "v@:i",
                    [](NSSegmentedControl* self, int32_t style) { self->setSegmentStyle(style); });
  addInstanceMethod(segmented, "segmentStyle", "i@:", [](NSSegmentedControl* self) { return self->segmentStyle(); });
  addInstanceMethod(segmented, "segmentCount", "i@:", [](NSSegmentedControl* self) { return self->segmentCount(); });
  addInstanceMethod(segmented, "setImage:forSegment:", "v@:@i", [](const Value& self, SEL cmd, const Arguments& args) {
    // The image is checked before the segment, so when both are wrong the invalid argument
    // exception is the one raised. A missing segment counts as 0.
    NSImage* image = imageArgument(args.size() > 0 ? args[0] : Value(), cmd);
    self.objectAs<NSSegmentedControl>()->setImage(image, args.size() > 1 ? args[1].int32Value() : 0);
    return Value();
  });
  addInstanceMethod(segmented, "imageForSegment:", "@@:i",
                    [](NSSegmentedControl* self, int32_t segment) { return self->imageForSegment(segment); });
  addInstanceMethod(
      segmented, "setImageScaling:forSegment:", "v@:ii",
      [](NSSegmentedControl* self, int32_t scaling, int32_t segment) { self->setImageScaling(scaling, segment); });
  addInstanceMethod(segmented, "imageScalingForSegment:", "i@:i",
                    [](NSSegmentedControl* self, int32_t segment) { return self->imageScaling(segment); });
}

void registerImageViewClass() {
  ClassRecord* view = registerClass(NSImageView::classRecord(), "NSControl");
  addInstanceMethod(view, "setImage:", "v@:@", [](const Value& self, SEL cmd, const Arguments& args) {
    self.objectAs<NSImageView>()->setImage(imageArgument(args.empty() ? Value() : args[0], cmd));
    return Value();
  });
  addInstanceMethod(view, "image", "@@:", [](NSImageView* self) { return self->image(); });
  addInstanceMethod(view, "setImageScaling:", "v@:i", [](NSImageView* self, int32_t scaling) {
    self->imageScaling = scaling;
    self->attributesChanged();
  });
  addInstanceMethod(view, "imageScaling", "i@:", [](NSImageView* self) { return self->imageScaling; });
  addInstanceMethod(view, "setImageFrameStyle:", "v@:i", [](NSImageView* self, int32_t style) {
    self->imageFrameStyle = style;
    self->attributesChanged();
  });
  addInstanceMethod(view, "imageFrameStyle", "i@:", [](NSImageView* self) { return self->imageFrameStyle; });
}

void registerMenuClasses() {
  ClassRecord* popUp = registerClass(NSPopUpButton::classRecord(), "NSControl");
  addInstanceMethod(popUp, "itemAtIndex:", "@@:q", [](NSPopUpButton* self, int64_t row) -> Object* {
    QComboBox* box = self->box();
    // An index outside the rows answers nil, where a segmented control would raise. The check is
    // made on the 64-bit value before it is narrowed; otherwise 4294967296 would wrap round to row
    // 0.
    if (!box || row < 0 || row >= box->count()) return nullptr;
    return NSMenuItem::forRow(self, int32_t(row));
  });
  addInstanceMethod(popUp, "numberOfItems",
                    "q@:", [](NSPopUpButton* self) { return int64_t(self->box() ? self->box()->count() : 0); });

  ClassRecord* item = registerClass(NSMenuItem::classRecord(), "NSObject");
  addInstanceMethod(item, "image", "@@:", [](NSMenuItem* self) { return self->image(); });
  addInstanceMethod(item, "setImage:", "v@:@", [](const Value& self, SEL cmd, const Arguments& args) {
    self.objectAs<NSMenuItem>()->setImage(imageArgument(args.empty() ? Value() : args[0], cmd));
    return Value();
  });
  addInstanceMethod(item, "toolTip", "@@:", [](NSMenuItem* self) { return makeString(self->toolTip()); });
  addInstanceMethod(item, "setToolTip:", "v@:@", [](const Value& self, SEL cmd, const Arguments& args) {
    self.objectAs<NSMenuItem>()->setToolTip(stringArgument(args.empty() ? Value() : args[0], cmd));
    return Value();
  });
}

}  // namespace

// The single entry point for the controls, which also registers the colour panel, colour well and
// popover classes defined elsewhere. A new control class becomes known to the runtime once its
// register function is called from here.
void registerControlClasses() {
  registerButtonClasses();
  registerSegmentedClass();
  registerImageViewClass();
  registerMenuClasses();
  registerColorPanelClass();
  registerColorWellClass();
  registerPopoverClasses();
}

}  // namespace native
