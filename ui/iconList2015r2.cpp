/*
 * Keeps a list of dictionaries, one per icon or header, and shows them as a grid that can be
 * clicked and dragged. Adding an item just stores it; updateIconLayout then has iconGridLayout
 * compute the cells and writes a rectangle into each dictionary, which painting, hit tests and
 * scrolling read. An icon may lack a picture until painting or itemIconMadeNow gets one from
 * createIcon. The mouse methods share the selection and OMP, the press point that a drag uses up.
 */
#include "ui/iconList2015r2.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "bridge/cocoa/PixelbraeDrawing.h"
#include "bridge/cocoa/tarnwellEffects.h"
#include "bridge/cocoa/tarnwellFonts.h"
#include "bridge/cocoa/tarnwellGeometry.h"
#include "bridge/cocoa/tarnwellGraphicsContext.h"
#include "graphics/RAWCoreGraphics.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/ui/Screens.h"
#include "platform/framework/ui/Window.h"
#include "ui/iconGridLayout.h"

namespace {

const char* const kType = "type";
const char* const kIcon = "icon";
const char* const kCaption = "caption";
const char* const kTag = "tag";
const char* const kRect = "rect";
const char* const kHeader = "header";

constexpr framework::Color kSelectionColor = framework::Color::rgb(0, 128, 255);
constexpr framework::Color kHeaderTextColor = framework::Color::rgb(51, 51, 51);
constexpr int32_t kHeaderTextLeft = 14;
constexpr int32_t kDragDistance = 5;

// Icons are stored without a type, so an item not marked as a header counts as an icon.
bool isHeaderItem(const framework::DictionaryPtr& entry) {
  return entry->lookup(kType, framework::Variant()).stringValue() == framework::String(kHeader);
}

// Null for an item added since the last layout, so callers test the result before using it.
framework::ui::RectPtr cellIn(const framework::DictionaryPtr& entry) {
  return entry->lookup(kRect, framework::Variant()).objectAs<framework::ui::Rect>();
}

}  // namespace

iconList2015r2::iconList2015r2(QWidget* parent) : Canvas(parent) {}

iconList2015r2::~iconList2015r2() = default;

// The reference points into the vector: adding or removing items makes it invalid.
const framework::DictionaryPtr& iconList2015r2::itemAt(int32_t index) const {
  if (index < 0 || index >= count())
    throw framework::OutOfBoundsException("iconList2015r2: item " + std::to_string(index) + " of " +
                                          std::to_string(count()));
  return item[size_t(index)];
}

// The value is stored without a range check, and -1 means no selection. With selection off, any
// value ends as -1.
void iconList2015r2::listIndex(int32_t value) {
  if (!allowsSelection) {
    mlistIndex = -1;
    return;
  }
  mlistIndex = value;
  invalidate();
}

void iconList2015r2::addIcon(const Pixelbrae::PBPicturePtr& picture, const framework::String& caption,
                             const framework::Variant& tag) {
  // Absent values get no key, and the getters then fall back to the default they pass to lookup.
  // The item stays without a cell until updateIconLayout runs.
  auto entry = framework::Dictionary::create();
  if (picture) entry->setValue(kIcon, picture);
  if (!caption.empty()) entry->setValue(kCaption, caption);
  if (!tag.isNull()) entry->setValue(kTag, tag);
  item.push_back(std::move(entry));
}

void iconList2015r2::deleteAllItems() {
  item.clear();
  // Cleared before the layout, as the old index would name an item that is gone.
  mlistIndex = -1;
  updateIconLayout();
}

Pixelbrae::PBPicturePtr iconList2015r2::itemIcon(int32_t index) const {
  return itemAt(index)->lookup(kIcon, framework::Variant()).objectAs<Pixelbrae::PBPicture>();
}

void iconList2015r2::itemIcon(int32_t index, const Pixelbrae::PBPicturePtr& picture) {
  const framework::DictionaryPtr& entry = itemAt(index);
  if (picture) {
    entry->setValue(kIcon, picture);
  } else {
    // Nothing was there to remove, so no iconChanged and no repaint.
    if (!entry->hasKey(kIcon)) return;
    entry->remove(kIcon);
  }
  iconChanged(index);
  invalidateItem(index);
}

Pixelbrae::PBPicturePtr iconList2015r2::itemIconMadeNow(int32_t index) {
  Pixelbrae::PBPicturePtr picture = itemIcon(index);
  if (picture || isHeader(index)) return picture;
  picture = createIcon(index);
  // Goes through the setter, so iconChanged is raised and the cell repainted. A null picture is
  // not stored, and the next call asks createIcon again.
  if (picture) itemIcon(index, picture);
  return picture;
}

framework::Variant iconList2015r2::itemTag(int32_t index) const {
  return itemAt(index)->lookup(kTag, framework::Variant());
}

void iconList2015r2::itemTag(int32_t index, const framework::Variant& value) {
  const framework::DictionaryPtr& entry = itemAt(index);
  if (!value.isNull())
    entry->setValue(kTag, value);
  else if (entry->hasKey(kTag))
    entry->remove(kTag);
}

framework::String iconList2015r2::itemCaption(int32_t index) const {
  return itemAt(index)->lookup(kCaption, framework::String()).stringValue();
}

void iconList2015r2::itemCaption(int32_t index, const framework::String& text) {
  const framework::DictionaryPtr& entry = itemAt(index);
  if (!text.empty())
    entry->setValue(kCaption, text);
  else if (entry->hasKey(kCaption))
    entry->remove(kCaption);
  invalidateItem(index);
}

framework::ui::RectPtr iconList2015r2::cellOf(int32_t index) const { return cellIn(itemAt(index)); }

bool iconList2015r2::isHeader(int32_t index) const { return isHeaderItem(itemAt(index)); }

// Call this after adding items or changing the width, iconSize or buffers, because cells are not
// recomputed elsewhere. The order of entries in headers must match item, since cells are handed
// back by position.
void iconList2015r2::updateIconLayout() {
  std::vector<bool> headers;
  headers.reserve(item.size());
  for (const auto& entry : item) headers.push_back(isHeaderItem(entry));
  const iconGridLayout::layout laid = iconGridLayout::layOut(headers, {width(), iconSize, buffer, topBuffer});
  for (size_t i = 0; i < item.size(); ++i)
    item[i]->setValue(kRect, std::make_shared<framework::ui::Rect>(laid.cells[i]));
  iconListHeight = laid.contentHeight;
  // A short list still fills minListHeight: content 150 with a minimum of 400 makes the control
  // 400 high.
  tarnwell::setSize(this, width(), std::max(iconListHeight, minListHeight));
  invalidate();
}

void iconList2015r2::addHeader(const framework::String& caption) {
  auto entry = framework::Dictionary::create();
  // Stored even when empty, unlike an icon's caption, so paintHeader falls back to "<unknown>"
  // only once the key has been removed, as itemCaption does for an empty text.
  entry->setValue(kCaption, caption);
  entry->setValue(kType, kHeader);
  item.push_back(std::move(entry));
}

void iconList2015r2::scrollToShowItem(int32_t index) {
  if (index < 0 || index >= count()) return;
  const framework::ui::RectPtr cell = cellIn(item[size_t(index)]);
  if (cell) tarnwell::scrollRectToVisible(this, cell->Left, cell->Top, cell->Width, cell->Height);
}

// The first item with an equal tag wins; without a match the selection stays as it was.
void iconList2015r2::selectViaTag(const framework::Variant& value) {
  for (int32_t i = 0; i < count(); ++i) {
    if (item[size_t(i)]->lookup(kTag, framework::Variant()) == value) {
      listIndex(i);
      return;
    }
  }
}

int32_t iconList2015r2::findIconAt(double x, double y) {
  return findIconAt(framework::ui::Point(framework::truncateToInt32(x), framework::truncateToInt32(y)));
}

// Headers are skipped, so a point on a header gives -1, just like empty space.
int32_t iconList2015r2::findIconAt(const framework::ui::Point& point) const {
  for (int32_t i = 0; i < count(); ++i) {
    const framework::DictionaryPtr& entry = item[size_t(i)];
    const framework::ui::RectPtr cell = cellIn(entry);
    if (cell && !isHeaderItem(entry) && cell->Contains(point.X, point.Y)) return i;
  }
  return -1;
}

// An item without a cell raises before the list changes. The effect is placed at the cell's
// centre, and must come before the erase, after which entry no longer refers to this item.
void iconList2015r2::removeItem(int32_t index) {
  const framework::DictionaryPtr& entry = itemAt(index);
  const framework::ui::RectPtr cell = cellIn(entry);
  if (!cell) throw framework::KeyNotFoundException("iconList2015r2.removeItem: the item has no \"rect\"");
  tarnwell::showPoofAt(this, float(cell->Left + cell->Width / 2.0), float(cell->Top + cell->Height / 2.0), 0, 0);
  item.erase(item.begin() + index);
  updateIconLayout();
}

// The index is not checked here; itemIcon and itemCaption have already passed it through itemAt.
void iconList2015r2::invalidateItem(int32_t index) {
  const framework::ui::RectPtr cell = cellIn(item[size_t(index)]);
  if (cell) invalidate(cell->Left, cell->Top, cell->Width, cell->Height);
}

// ------------------------------------------------------------------ paint

void iconList2015r2::Paint(const framework::ui::GraphicsPtr& g, const std::vector<QRect>&) {
  useHeaderFont(g);
  if (useDropShadow) RAWCoreGraphics::CGContextSetShadow(RAWCoreGraphics::CGContextRef(g), 0, -1, 3);
  const bool switched = tarnwell::NSGContextSetCurrent(g);
  for (int32_t i = 0; i < count(); ++i) {
    const framework::ui::RectPtr cell = cellIn(item[size_t(i)]);
    // Cells outside the area to redraw are passed over, which also keeps createIcon from running
    // for them. The count is read anew on each pass because createIcon may change the list.
    if (cell && tarnwell::needsToDrawRect(this, cell->Left, cell->Top, cell->Width, cell->Height))
      paintItem(g, i, *cell);
  }
  if (switched) tarnwell::NSGContextRestoreGraphicsState();
}

// The system face at semibold weight: the graphics object takes the
// face's family and draws it heavy (bold, the weight it has nearest).
void iconList2015r2::useHeaderFont(const framework::ui::GraphicsPtr& g) {
  const double size = tarnwell::NSFontSystemFontSize();
  const framework::String name = tarnwell::NSFontSystemFontName("NSFontWeightSemibold", true);
  const framework::String family = tarnwell::NSFontFamilyName(tarnwell::NSFontWithName(name, size));
  g->setTextFont(family.empty() ? name.toUTF8() : family.toUTF8());
  g->setTextSize(size);
  g->setBold(true);
}

void iconList2015r2::paintItem(const framework::ui::GraphicsPtr& g, int32_t index, const framework::ui::Rect& cell) {
  // Drawn first so that the picture lies on top of the highlight.
  if (index == listIndex() && allowsSelection) {
    g->setForeColor(kSelectionColor);
    g->fillRoundRect(cell.Left, cell.Top, cell.Width, cell.Height, 8, 8);
  }
  const framework::DictionaryPtr entry = item[size_t(index)];  // createIcon may change the list
  if (isHeaderItem(entry))
    paintHeader(g, entry, cell);
  else
    paintIcon(index, entry, cell);
}

void iconList2015r2::paintHeader(const framework::ui::GraphicsPtr& g, const framework::DictionaryPtr& entry,
                                 const framework::ui::Rect& cell) {
  g->setForeColor(kHeaderTextColor);
  const framework::String caption = entry->lookup(kCaption, framework::String("<unknown>")).stringValue();
  // Centres the line of text, then moves down by the ascent to the baseline: top 100, height 20,
  // text height 16 and ascent 12 give 100 + 2 + 12 = 114.
  const int32_t baseline =
      framework::truncateToInt32(cell.Top + (cell.Height - g->textHeight()) / 2.0 + g->textAscent());
  g->drawString(caption.toUTF8(), kHeaderTextLeft, baseline);
}

void iconList2015r2::paintIcon(int32_t index, const framework::DictionaryPtr& entry, const framework::ui::Rect& cell) {
  Pixelbrae::PBPicturePtr picture = entry->lookup(kIcon, framework::Variant()).objectAs<Pixelbrae::PBPicture>();
  if (!picture) {
    picture = createIcon(index);
    // Written straight into the entry, since itemIcon would raise iconChanged and invalidate the
    // cell while it is being painted.
    entry->setValue(kIcon, picture);
  }
  if (!picture) return;
  const iconGridLayout::placement at =
      iconGridLayout::placePicture(cell, iconSize, picture->width(), picture->height());
  if (at.width <= 0) return;
  // Cells count y from the top, the drawing call from the bottom: in a control 400 high, a picture
  // at top 10 with height 60 goes to 330.
  Pixelbrae::drawInRect(picture, at.left, height() - (at.top + at.height), at.width, at.height, 0, 0, -1, -1,
                        Pixelbrae::NSCompositeSourceOver, 1.0);
}

// ------------------------------------------------------------------ mouse

framework::ui::PointPtr iconList2015r2::mousePosition() { return tarnwell::currentMousePosition(this, true); }

// A contextual click leaves the selection alone. Any other press selects the icon under the
// pointer, or clears the selection where there is none, and is consumed only if an item ends up
// selected.
bool iconList2015r2::MouseDown(int32_t x, int32_t y) {
  if (isContextualClick()) return false;
  OMP = std::make_shared<framework::ui::Point>(x, y);
  listIndex(findIconAt(*mousePosition()));
  return listIndex() >= 0;
}

void iconList2015r2::MouseDrag(int32_t x, int32_t y) {
  if (!OMP) return;
  // A drag needs more than 5 points in one direction: from (10, 10), moving to (15, 15) does
  // nothing and (16, 10) starts it. The 64-bit difference cannot overflow.
  if (std::abs(int64_t(x) - OMP->X) <= kDragDistance && std::abs(int64_t(y) - OMP->Y) <= kDragDistance) return;
  // Cleared before beginDrag, so further moves of the same press start no second drag.
  OMP = nullptr;
  framework::ui::Window* window = ownerWindow();
  const int32_t windowLeft = window ? window->left() : 0;
  const int32_t windowTop = window ? window->top() : 0;
  beginDrag(framework::ui::mouseX() - windowLeft, framework::ui::mouseY() - windowTop);
}

// Raises changed only when the release is over the item selected by the press; letting go
// elsewhere reports nothing.
void iconList2015r2::MouseUp(int32_t, int32_t) {
  const int32_t index = findIconAt(*mousePosition());
  if (index >= 0 && index == listIndex()) changed();
}

// Passes the icon's index to the other overload; double clicks on headers or empty space are
// dropped.
void iconList2015r2::DoubleClick(int32_t, int32_t) {
  const int32_t index = findIconAt(*mousePosition());
  if (index >= 0) DoubleClick(index);
}
