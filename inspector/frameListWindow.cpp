/*
 * Runs the palette for choosing a photo's frame: a menu of themes, a grid with the frames of the
 * chosen theme, and a check box for stretching. A menu change refills the grid and stores the row
 * for next time, while a picked icon goes with its image reference to the button that opened the
 * palette. Only the check box writes to the photo element itself, and it does so with an undo
 * step. The element is looked up through the inspector at each use and never kept here.
 */
#include "inspector/frameListWindow.h"

#include <algorithm>
#include <functional>
#include <string>
#include <utility>

#include "bridge/cocoa/Preferences.h"
#include "bridge/cocoa/tarnwellFonts.h"
#include "bridge/cocoa/tarnwellGeometry.h"
#include "bridge/cocoa/tarnwellWindow.h"
#include "images/imageLibrary.h"
#include "images/imageManagement.h"
#include "images/libraryTheme.h"
#include "images/photoElement.h"
#include "inspector/propertyEditor.h"
#include "model/undoControl.h"
#include "platform/framework/Boxed.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/TextEdits.h"
#include "platform/framework/ui/CheckBox.h"
#include "platform/framework/ui/HandledControls.h"
#include "platform/framework/ui/PopupMenu.h"
#include "ui/TQScrollView2015r21.h"
#include "ui/iconButton.h"
#include "ui/iconList2015r2.h"

namespace frameListWindow {

namespace {

constexpr int32_t kContentWidth = 328;
constexpr int32_t kContentHeight = 400;
// Three columns of 86 + 2 × 4 beside the vertical scroll bar.
constexpr int32_t kGridWidth = 312;
constexpr int32_t kIconBuffer = 4;
constexpr int32_t kAlignNothing = 8;
constexpr double kMinMagnification = 0.25;
constexpr double kMaxMagnification = 16;
constexpr const char* kSmallFont = "SmallSystem";
// Names the value that the undo engine is to store, so it has to stay the same as the photo
// element's field.
constexpr const char* kStretchProperty = "stretchFrameToFit";

// The menu's events go to the palette; its own first show runs nothing,
// as the palette fills the menu when it is built.
class ThemeMenu : public framework::ui::PopupMenu {
 public:
  // The callback is run without a test for an empty function, here and in the three classes below,
  // so each must be given a real one. Those passed in by CreateControls capture the palette, which
  // must therefore live as long as its controls.
  ThemeMenu(QWidget* parent, std::function<void()> change) : PopupMenu(parent), change_(std::move(change)) {}

 protected:
  void Change() override { change_(); }

 private:
  std::function<void()> change_;
};

class StretchBox : public framework::ui::CheckBox {
 public:
  StretchBox(QWidget* parent, std::function<void()> action)
      : CheckBox(kStretchFrame(), parent), action_(std::move(action)) {}

 protected:
  void Action() override { action_(); }

 private:
  std::function<void()> action_;
};

class FrameScrollView : public TQScrollView2015r21 {
 public:
  FrameScrollView(QWidget* parent, std::function<void()> open) : TQScrollView2015r21(parent), open_(std::move(open)) {}

 protected:
  void Open() override { open_(); }

 private:
  std::function<void()> open_;
};

// Needs two callbacks: one makes the picture for an item that was added without one, the other
// reports a new selection.
class FrameGrid : public iconList2015r2 {
 public:
  FrameGrid(QWidget* parent, std::function<Pixelbrae::PBPicturePtr(int32_t)> createIcon, std::function<void()> changed)
      : iconList2015r2(parent), createIcon_(std::move(createIcon)), changed_(std::move(changed)) {}

 protected:
  Pixelbrae::PBPicturePtr createIcon(int32_t index) override { return createIcon_(index); }
  void changed() override { changed_(); }

 private:
  std::function<Pixelbrae::PBPicturePtr(int32_t)> createIcon_;
  std::function<void()> changed_;
};

// The theme's name as a menu row shows it: every "&&" as one "&".
std::string shownName(const imageManagement::libraryTheme& theme) {
  // "Film && Paper" becomes "Film & Paper". Both the filling of the menu and selectItem's search
  // by title use this function, so the two texts agree. A theme without its inner record gives an
  // empty name.
  return theme.theme ? framework::replaceAll(theme.theme->name, "&&", "&") : std::string();
}

}  // namespace

frameListWindow::frameListWindow(propertyEditor::propertyEditor* inspector) : inspector_(inspector) {
  setContentSize(std::make_shared<framework::ui::Size>(kContentWidth, kContentHeight));
  setFixedSize(kContentWidth, kContentHeight);
  // All controls must exist before the open handlers below run: iconGrid_Open reads the height of
  // the scroll view, and themeMenu_Open fills the menu.
  CreateControls();
  iconGrid_Open();
  themeMenu_Open();
  Event_Open();
}

frameListWindow::~frameListWindow() = default;

void frameListWindow::CreateControls() {
  QWidget* content = centralWidget();
  themeMenu_ = new ThemeMenu(content, [this] { themeMenu_Change(); });
  framework::ui::place(themeMenu_, 10, 10, 308, 20);
  themeMenu_->setTextFont(kSmallFont);  // locked to the left and top, as every control is at first

  stretchFrame_ = new StretchBox(content, [this] { stretchFrame_Action(); });
  framework::ui::place(stretchFrame_, 9, 374, 309, 20);
  stretchFrame_->setTextFont(kSmallFont);
  stretchFrame_->setValue(false);

  scrollView_ = new FrameScrollView(content, [this] { scrollView_Open(); });
  framework::ui::place(scrollView_, -1, 42, 330, 320);
  scrollView_->viewAlignment = kAlignNothing;
  scrollView_->setHasBorder(true);
  scrollView_->drawsbackground(true);

  iconGrid_ = new FrameGrid(
      content, [this](int32_t index) { return iconGrid_createIcon(index); }, [this] { iconGrid_changed(); });
  // The grid starts as a child of the content widget, at the scroll view's height; scrollView_Open
  // later makes it the document.
  framework::ui::place(iconGrid_, 0, 42, kGridWidth, 320);
  iconGrid_->allowsSelection = true;
}

// ------------------------------------------------------------- open handlers

void frameListWindow::iconGrid_Open() {
  iconGrid_->setEraseBackground(true);
  iconGrid_->setTransparent(true);
  iconGrid_->useDropShadow = true;
  // Uses the height that CreateControls gave the scroll view, so the view has to be placed before
  // this runs.
  iconGrid_->minListHeight = scrollView_->height();
  iconGrid_->iconSize = kIconSize;
  iconGrid_->buffer = kIconBuffer;
}

void frameListWindow::themeMenu_Open() {
  for (const imageManagement::libraryThemePtr& theme : imageManagement::theme) {
    // Themes without frames get no row, so a row number is not an index into
    // imageManagement::theme. That is why each row carries its theme as its tag, set on the row
    // just added.
    if (!theme || theme->frameCount() <= 0) continue;
    themeMenu_->addRow(shownName(*theme));
    themeMenu_->setRowTag(tarnwell::lastIndex(themeMenu_), framework::Variant(framework::boxed(theme)));
  }
  // With no rows the last index is -1, which selects none.
  const int32_t stored = Preferences::integerForKey(kLastThemeKey);
  // The stored number is a menu row and may no longer fit. With four rows, 7 becomes 3 and -2
  // becomes 0.
  themeMenu_->setListIndex(std::min(std::max(0, stored), tarnwell::lastIndex(themeMenu_)));
}

void frameListWindow::scrollView_Open() {
  // The magnification settings reach a scroll view only once it is open.
  if (scrollView_->supportsMagnification()) scrollView_->allowsMagnification(false);
  scrollView_->minMagnification(kMinMagnification);
  scrollView_->maxMagnification(kMaxMagnification);
  scrollView_->magnification(1.0);
  scrollView_->document(static_cast<framework::ui::RectControl*>(iconGrid_));
}

void frameListWindow::Event_Open() { tarnwell::setWantsLayer(this, true); }

// ------------------------------------------------------------------- themes

void frameListWindow::themeMenu_Change() {
  updateFrameList();
  const int32_t row = themeMenu_->listIndex();
  // A row of -1 means that nothing is selected; it is not stored, so the last real choice is kept.
  if (row >= 0) Preferences::setIntegerforKey(row, kLastThemeKey);
}

void frameListWindow::updateFrameList() {
  const int32_t row = themeMenu_->listIndex();
  // Without a selected row the grid keeps what it shows, because this return comes before the
  // items are deleted.
  if (row < 0) return;
  const imageManagement::libraryThemePtr theme =
      framework::unboxed<imageManagement::libraryTheme>(themeMenu_->rowTag(row));
  iconGrid_->deleteAllItems();
  // The empty tag stands for having no frame: selectItem searches for the same empty value, and
  // the button receives it when this item is picked. The picture is given here because
  // iconGrid_createIcon has no reference to make one from.
  iconGrid_->addIcon(imageManagement::imageRef::noFrameIcon(), kNoFrame(), framework::Variant());
  if (theme) {
    // Frames are added without a picture, so the theme's previews are not all made here;
    // iconGrid_createIcon makes one when the grid asks. The reference itself is the tag, which
    // ties the item to its preview, to selectItem and to the button.
    for (const imageManagement::imageRefPtr& reference : theme->item)
      if (reference && reference->isFrame()) iconGrid_->addIcon(nullptr, framework::String(), reference);
  }
  iconGrid_->iconSize = kIconSize;
  iconGrid_->buffer = kIconBuffer;
  iconGrid_->updateIconLayout();
  tarnwell::setOrigin(iconGrid_, 0, 0);
  // Moving the document leaves the scroll position; the list shows from its
  // top only once the view scrolls there too.
  scrollView_->scrollRectToVisible(0, 0, 1, 1);
}

void frameListWindow::selectItem(const imageManagement::imageRefPtr& frame) {
  // The menu comes before the grid because the grid holds the frames of one theme at a time. With
  // no frame, or a frame whose theme is not found, the menu stays on its row.
  if (const imageManagement::libraryThemePtr theme = frame ? imageManagement::findImagesTheme(frame) : nullptr)
    tarnwell::selectItemWithTitle(themeMenu_, shownName(*theme));
  iconGrid_->selectViaTag(frame ? framework::Variant(frame) : framework::Variant());
  // Throws when no photo element is shown, and by then the menu and the grid have already been
  // set.
  stretchFrame_->setValue(shownPhotoElement("selectItem")->stretchFrameToFit);
}

// -------------------------------------------------------------------- icons

Pixelbrae::PBPicturePtr frameListWindow::iconGrid_createIcon(int32_t index) {
  const auto reference = iconGrid_->itemTag(index).objectAs<imageManagement::imageRef>();
  return reference ? reference->previewIcon(kIconSize) : nullptr;
}

void frameListWindow::iconGrid_changed() {
  const int32_t index = iconGrid_->listIndex();
  iconButton* button = myButton();
  if (index < 0 || !button) return;
  // An item picked before its cell was drawn still shows on the button.
  button->Update(iconGrid_->itemIconMadeNow(index), iconGrid_->itemTag(index), true);
}

// --------------------------------------------------------------- stretching

propertyEditor::propertyEditor* frameListWindow::inspector() const {
  return static_cast<propertyEditor::propertyEditor*>(inspector_.value());
}

// A missing inspector, no shown element and an element of another kind all end in the same
// exception, so callers can use the result without a null test. The operation is the caller's name
// and serves only the message.
std::shared_ptr<pageLayout::photoElement> frameListWindow::shownPhotoElement(const char* operation) const {
  propertyEditor::propertyEditor* shower = inspector();
  const pageLayout::elementPtr shown = shower ? shower->myElement() : nullptr;
  auto photo = std::dynamic_pointer_cast<pageLayout::photoElement>(shown);
  if (!photo)
    throw framework::NilObjectException(std::string("frameListWindow.frameListWindow.") + operation +
                                        ": no photo element is shown");
  return photo;
}

void frameListWindow::stretchFrame_Action() {
  const std::shared_ptr<pageLayout::photoElement> photo = shownPhotoElement("stretchFrame_Action");
  const bool wanted = stretchFrame_->value();
  // Setting the value the element already has must not leave an empty step in the undo history.
  if (photo->stretchFrameToFit == wanted) return;
  const undoControlPtr engine = photo->undoEngine();
  // Checked before anything is changed, so a failure here leaves the element as it was.
  if (!engine)
    throw framework::NilObjectException(
        "frameListWindow.frameListWindow.stretchFrame_Action: the photo element "
        "has no undo engine");
  // Has to come before the assignment: the call gets the element and the property's name but no
  // value, so the old value must still be in the element.
  engine->storeValue(photo, kStretchProperty, kChangeFrameStretching(), true);
  photo->stretchFrameToFit = wanted;
  // The pointer is not tested again, since shownPhotoElement above would have thrown without an
  // inspector.
  inspector()->UpdateSelectedPage();
}

}  // namespace frameListWindow
