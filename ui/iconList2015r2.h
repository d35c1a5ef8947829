#pragma once
// A self-drawn grid of square icons with full-width section headers, on a
// canvas. Items are framework dictionaries under "type" ("header" for
// headers; absent for icons), "icon" (a PBPicture), "caption", "tag" and,
// after the first layout, "rect" (the item's cell, top-left coordinates).
//
// Layout runs only in updateIconLayout (iconGridLayout); it sets the
// control's height to the content's (at least minListHeight) through
// tarnwell::setSize, so an enclosing scroll view follows. Paint draws only
// the cells the view must draw: the selection mark, the header texts and
// the icons, each picture scaled until its longer side is iconSize and
// centred in its cell; an icon without a picture is asked of createIcon
// at its cell's first paint (again while createIcon answers none).
//
// Hit tests use the pointer's position now (tarnwell::currentMousePosition),
// not the event's. A press selects the icon under the pointer (a press on
// a header or on nothing clears the selection) and keeps the pointer only
// on an icon; releasing over the selected icon raises changed; moving more
// than 5 points on either axis raises beginDrag once, in window
// coordinates; a double click on an icon raises DoubleClick(index). The
// contextual press changes nothing.
//
// The accessors and removeItem check no index: one outside the list raises
// OutOfBoundsException and changes nothing.
#include <cstdint>
#include <vector>

#include "bridge/cocoa/PixelbraePicture.h"
#include "platform/framework/Dictionary.h"
#include "platform/framework/String.h"
#include "platform/framework/Variant.h"
#include "platform/framework/ui/Canvas.h"
#include "platform/framework/ui/Geometry.h"

class iconList2015r2 : public framework::ui::Canvas {
 public:
  explicit iconList2015r2(QWidget* parent = nullptr);
  ~iconList2015r2() override;

  // The side of the square each picture is scaled into, in points.
  int32_t iconSize = 60;
  bool allowsSelection = true;
  // Everything drawn casts a shadow (offset (0, -1), blur 3).
  bool useDropShadow = false;
  // Space on each side of the icon square; cell = iconSize + 2 × buffer.
  int32_t buffer = 8;
  // Space above the first row.
  int32_t topBuffer = 0;
  // The least height a layout gives the control.
  int32_t minListHeight = 0;

  // Items, headers included.
  int32_t count() const { return int32_t(item.size()); }
  // The selected item; -1 for none.
  int32_t listIndex() const { return mlistIndex; }
  // With allowsSelection the value is taken as it is (no range test) and
  // the grid repainted; without, the selection becomes -1 and nothing is
  // repainted. No event either way.
  void listIndex(int32_t value);

  // Appends an icon; "icon", "caption" and "tag" are stored only when not
  // none (not empty for the caption). No layout, no repaint.
  virtual void addIcon(const Pixelbrae::PBPicturePtr& picture, const framework::String& caption,
                       const framework::Variant& tag);
  // Empties the grid, selection -1, then lays out.
  virtual void deleteAllItems();
  virtual Pixelbrae::PBPicturePtr itemIcon(int32_t index) const;
  // A picture is stored and iconChanged raised; none removes the item's
  // picture, raising iconChanged only when it had one. The cell is
  // repainted.
  virtual void itemIcon(int32_t index, const Pixelbrae::PBPicturePtr& picture);
  // The item's picture; for an icon whose cell has not been painted yet,
  // asked of createIcon now and stored as itemIcon stores it. None when
  // createIcon answers none.
  Pixelbrae::PBPicturePtr itemIconMadeNow(int32_t index);
  virtual framework::Variant itemTag(int32_t index) const;
  // None removes the tag. No event, no repaint.
  virtual void itemTag(int32_t index, const framework::Variant& value);
  // "" when the item has no caption.
  virtual framework::String itemCaption(int32_t index) const;
  // "" removes the caption; the cell is repainted.
  virtual void itemCaption(int32_t index, const framework::String& text);
  virtual void updateIconLayout();
  // Appends a header; no layout.
  virtual void addHeader(const framework::String& caption);
  // Scrolls the enclosing scroll view to the item's cell; nothing for an
  // index outside the list or an item without a cell.
  virtual void scrollToShowItem(int32_t index);
  // Selects the first item whose tag equals the value; no match keeps the
  // selection. No scroll, no event.
  virtual void selectViaTag(const framework::Variant& value);
  // The first icon (never a header) whose cell holds the point (truncated
  // to whole points); -1 for none.
  virtual int32_t findIconAt(double x, double y);
  // Plays the poof at the cell's centre, removes the item and lays out;
  // listIndex keeps its number. An item without a cell (added after the
  // last layout) raises KeyNotFoundException and nothing is removed.
  virtual void removeItem(int32_t index);

  // The item's cell; nil before its first layout. Raises
  // OutOfBoundsException outside the list.
  framework::ui::RectPtr cellOf(int32_t index) const;
  // The item is a header.
  bool isHeader(int32_t index) const;

 protected:
  // Events to the owner; unhandled ones do nothing.
  virtual void changed() {}
  virtual Pixelbrae::PBPicturePtr createIcon(int32_t index) {
    (void)index;
    return nullptr;
  }
  virtual void DoubleClick(int32_t index) { (void)index; }
  // x and y: the pointer in the window's coordinates.
  virtual void beginDrag(int32_t x, int32_t y) {
    (void)x;
    (void)y;
  }
  virtual void iconChanged(int32_t index) { (void)index; }

  void Paint(const framework::ui::GraphicsPtr& g, const std::vector<QRect>& areas) override;
  void MouseUp(int32_t x, int32_t y) override;
  bool MouseDown(int32_t x, int32_t y) override;
  void DoubleClick(int32_t x, int32_t y) override;
  void MouseDrag(int32_t x, int32_t y) override;

 private:
  const framework::DictionaryPtr& itemAt(int32_t index) const;
  int32_t findIconAt(const framework::ui::Point& point) const;
  framework::ui::PointPtr mousePosition();
  // Repaints the item's cell, when it has one.
  void invalidateItem(int32_t index);
  static void useHeaderFont(const framework::ui::GraphicsPtr& g);
  void paintItem(const framework::ui::GraphicsPtr& g, int32_t index, const framework::ui::Rect& cell);
  void paintHeader(const framework::ui::GraphicsPtr& g, const framework::DictionaryPtr& entry,
                   const framework::ui::Rect& cell);
  void paintIcon(int32_t index, const framework::DictionaryPtr& entry, const framework::ui::Rect& cell);

  std::vector<framework::DictionaryPtr> item;
  int32_t iconListHeight = 0;
  int32_t mlistIndex = -1;
  framework::ui::PointPtr OMP;
};
