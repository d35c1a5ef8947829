#pragma once
// The natives behind the framework's controls: their styles are kept,
// read back and drawn in the nearest Qt look.
//
// NSButton (over a QAbstractButton): -setImage:, -image, -setBezelStyle:,
// -bezelStyle, -setBordered:, -isBordered; its cell's image scaling fits
// the icon into the button.
// NSTextField: -setBezelStyle: (1 rounded), -bezelStyle.
// NSSegmentedControl: -setSegmentStyle:, -segmentStyle,
// -setImage:forSegment:, -imageForSegment:, -setImageScaling:forSegment:,
// -imageScalingForSegment:, -segmentCount; a segment outside the control
// raises NSRangeException.
// NSImageView: -setImage:, -image, -setImageScaling:, -imageScaling,
// -setImageFrameStyle:, -imageFrameStyle.
// NSPopUpButton (over a QComboBox): -itemAtIndex: (nil outside the rows),
// -numberOfItems.
// NSMenuItem (over a QAction, or a pop-up button's row): -image, -setImage:,
// -toolTip, -setToolTip:.
// The colour panel and the colour well have headers of their own.
#include <QLabel>
#include <QPointer>
#include <map>
#include <vector>

#include "platform/native/NSImage.h"
#include "platform/native/NSView.h"

class QAbstractButton;
class QAction;
class QComboBox;
class QPainter;

namespace native {

// Where an image of `imageSize` points goes in `bounds` with an
// NSImageScaling (0 proportionally down, 1 axes independently, 2 none,
// 3 proportionally up or down), centred.
QRectF scaledImageRect(QSizeF imageSize, const QRectF& bounds, int32_t scaling);
// Draws the image into the rectangle of a widget painter (y-down), from
// its best representation for the painter's pixel ratio.
void paintImage(QPainter& painter, const NSImage* image, const QRectF& target);

class NSButton : public NSControl {
 public:
  NSButton(ClassRecord* cls, QAbstractButton* button, bool ownsWidget);
  ~NSButton() override;
  static ClassRecord& classRecord();

  NSImage* image() const { return image_; }
  void setImage(NSImage* image);
  int32_t bezelStyle = 0;
  bool isBordered() const;
  void setBordered(bool bordered);
  void attributesChanged() override;

 private:
  NSImage* image_ = nullptr;  // retained
};

// A text field over a QLineEdit. One that is not editable shows its text
// through a label widget over the field (word wrap = the cell's `wraps`,
// selectable by mouse = `selectable`). Messages of NSControl plus
// -setBezelStyle:, -bezelStyle, -setDrawsBackground:, -drawsBackground,
// -setEditable:, -isEditable, -setSelectable:, -isSelectable,
// -setBezeled:, -isBezeled, -setTextColor: (retained), -textColor. The
// rounded bezel style shows while the field is bezeled. Its selection
// shows only while it has the focus.
class NSTextField : public NSControl {
 public:
  using NSControl::NSControl;
  ~NSTextField() override;
  static ClassRecord& classRecord();
  int32_t bezelStyle() const { return bezelStyle_; }
  void setBezelStyle(int32_t style);

  bool drawsBackground = true;
  bool editable = true;
  bool selectable = true;
  bool bezeled = true;
  Object* textColor() const { return textColor_; }
  void setTextColor(Object* color);
  // The field's text.
  std::string stringValue() const override;
  void setStringValue(const std::string& text) override;
  // The label that shows the text of a field that is not editable; nil
  // while the field is editable or before it first was not.
  QLabel* label() const { return label_; }
  void attributesChanged() override;
  // Shows the selection while the field has the focus and hides it (the
  // text in its own colour) otherwise; the field calls it as its focus
  // changes.
  void focusChanged();

 private:
  void applyBezelStyle();
  static void setSelectionColours(QPalette& palette, bool focused);

  int32_t bezelStyle_ = 0;
  Object* textColor_ = nullptr;  // retained
  QPointer<QLabel> label_;
};

class NSSegmentedControl : public NSControl {
 public:
  using NSControl::NSControl;
  ~NSSegmentedControl() override;
  static ClassRecord& classRecord();

  // The number of segments; the control behind the view answers it.
  virtual int32_t segmentCount() const { return 0; }
  // A segment's image or scaling changed, or the style: redraw.
  virtual void segmentsChanged() { attributesChanged(); }

  int32_t segmentStyle() const { return segmentStyle_; }
  void setSegmentStyle(int32_t style);
  NSImage* imageForSegment(int32_t segment) const;
  void setImage(NSImage* image, int32_t segment);
  int32_t imageScaling(int32_t segment) const;
  void setImageScaling(int32_t scaling, int32_t segment);

 private:
  struct Segment {
    NSImage* image = nullptr;  // retained
    int32_t scaling = 0;       // proportionally down
  };
  Segment& segmentAt(int32_t segment);

  int32_t segmentStyle_ = 0;
  std::map<int32_t, Segment> segments_;
};

class NSImageView : public NSControl {
 public:
  using NSControl::NSControl;
  ~NSImageView() override;
  static ClassRecord& classRecord();

  NSImage* image() const { return image_; }
  void setImage(NSImage* image);
  int32_t imageScaling = 0;
  int32_t imageFrameStyle = 0;
  // Draws the frame and the image into the widget's rectangle.
  void paint(QPainter& painter, const QRectF& bounds) const;

 private:
  NSImage* image_ = nullptr;  // retained
};

class NSPopUpButton : public NSControl {
 public:
  NSPopUpButton(ClassRecord* cls, QComboBox* box, bool ownsWidget);
  ~NSPopUpButton() override;
  static ClassRecord& classRecord();

  QComboBox* box() const;
  NSImage* imageAt(int32_t row) const;
  void setImageAt(int32_t row, NSImage* image);
  // -setBezelStyle: keeps the value; the box draws as the style draws it.
  int32_t bezelStyle = 0;

 private:
  std::map<int32_t, NSImage*> images_;  // retained
};

class NSMenuItem : public Object {
 public:
  // The item of a QAction (made once; lives as long as the action).
  static NSMenuItem* of(QAction* action);
  // A new item for a row of a pop-up button, autoreleased.
  static NSMenuItem* forRow(NSPopUpButton* button, int32_t row);
  ~NSMenuItem() override;
  static ClassRecord& classRecord();

  NSImage* image() const;
  void setImage(NSImage* image);
  // The tooltip; the menus showing the item show tooltips from then on.
  std::string toolTip() const;
  void setToolTip(const std::string& text);
  // The pop-up button and row of a row item (nil and -1 otherwise), and the
  // action of an action item (nil otherwise).
  NSPopUpButton* button() const { return button_; }
  int32_t row() const { return row_; }
  QAction* action() const { return action_; }

 private:
  explicit NSMenuItem(QAction* action);
  NSMenuItem(NSPopUpButton* button, int32_t row);

  QPointer<QAction> action_;
  NSImage* image_ = nullptr;         // retained (action items)
  NSPopUpButton* button_ = nullptr;  // retained (row items)
  int32_t row_ = -1;
};

void registerControlClasses();

}  // namespace native
