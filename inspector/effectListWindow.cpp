/*
 * Fills a grid with one icon per photo effect and passes the picked icon and its effect number to
 * the button that opened the palette. The constructor builds the controls, makeList prepares the
 * source image and adds the entries, and the grid then asks for pictures through
 * nIconView_createIcon. That handler looks in the photo element's cache before it renders, so
 * pictures outlast the palette. Two small subclasses route the events of the grid and the scroll
 * view back to the window.
 */
#include "inspector/effectListWindow.h"

#include <algorithm>
#include <string>

#include "bridge/cocoa/tarnwellGeometry.h"
#include "bridge/cocoa/tarnwellWindow.h"
#include "images/photoEffectEngine.h"
#include "ui/iconButton.h"

namespace effectListWindow {

namespace {

// The longer side of the copy of the photo that icons are made from.
constexpr double kSourceSide = 172.0;

// One row of the grid: a header (tag < 0) or the icon of an effect.
struct listEntry {
  // makeList tells the two kinds of row apart by this pointer alone; the -1 beside a header is not
  // read there.
  const char* header;
  int32_t effect;
};

// The grid in order; effect 15 is never offered.
const listEntry kList[] = {
    {nullptr, 0},          {"Color", -1},    {nullptr, 3},  {nullptr, 10}, {nullptr, 13}, {nullptr, 12},
    {nullptr, 6},          {"Retro", -1},    {nullptr, 17}, {nullptr, 9},  {nullptr, 11}, {nullptr, 16},
    {"Black & White", -1}, {nullptr, 1},     {nullptr, 4},  {nullptr, 8},  {"Sepia", -1}, {nullptr, 2},
    {nullptr, 5},          {"Artisitc", -1}, {nullptr, 14}, {nullptr, 7},  {nullptr, 18},
};

// One function shared by all palettes, kept in a local static so that it exists from the first
// call on. While it is empty, renderPreview goes to photoEffectEngine.
effectListWindow::previewMaker& maker() {
  static effectListWindow::previewMaker current;
  return current;
}

Pixelbrae::PBPicturePtr renderPreview(const CoreGraphics::imagePtr& image, int32_t effect) {
  if (maker()) return maker()(image, effect, false);
  return photoEffectEngine::processPreview(image, effect, false);
}

Pixelbrae::PBPicturePtr pictureOf(const CoreGraphics::imagePtr& image) {
  return image ? Pixelbrae::initWithCGImageRef(image->imageRef()) : nullptr;
}

// The photo's copy whose longer side is 172 pixels (smaller photos
// enlarged).
CoreGraphics::imagePtr reducedCopy(const CoreGraphics::imagePtr& photo) {
  // A 688 × 344 photo gives f = 172 / 688 = 0.25 and a copy of 172 × 86. The casts below drop
  // fractions rather than round them.
  const double f = kSourceSide / double(std::max(photo->Width(), photo->Height()));
  return photo->setSize(int32_t(f * photo->Width()), int32_t(f * photo->Height()), 16);
}

}  // namespace

// Forwards the grid's events to the window's handlers. It holds a plain reference, so it must not
// outlive its owner; its parent is the window's own content widget.
class effectListWindow::iconView : public iconList2015r2 {
 public:
  iconView(QWidget* parent, effectListWindow& owner) : iconList2015r2(parent), owner_(owner) {}

 protected:
  void changed() override { owner_.nIconView_changed(); }
  Pixelbrae::PBPicturePtr createIcon(int32_t index) override { return owner_.nIconView_createIcon(index); }
  using iconList2015r2::DoubleClick;
  // The using declaration above keeps any other DoubleClick overloads of the base visible, which
  // this override would otherwise hide.
  void DoubleClick(int32_t index) override { owner_.nIconView_DoubleClick(index); }
  void Open() override { owner_.nIconView_Open(); }

 private:
  effectListWindow& owner_;
};

class effectListWindow::scrollView : public TQScrollView2015r21 {
 public:
  scrollView(QWidget* parent, effectListWindow& owner) : TQScrollView2015r21(parent), owner_(owner) {}

 protected:
  void Open() override { owner_.TQScrollView2015r1_Open(); }

 private:
  effectListWindow& owner_;
};

effectListWindow::effectListWindow() {
  setResizeable(false);
  setCloseButton(false);
  setMinimizeButton(false);
  setMaximizeButton(false);
  setFullScreenButton(false);
  resize(328, 400);
  CreateControls();
  setContentSize(std::make_shared<framework::ui::Size>(328, 400));
}

void effectListWindow::CreateControls() {
  QWidget* content = centralWidget();
  scrollView_ = new scrollView(content, *this);
  scrollView_->setGeometry(0, 0, 328, 400);
  scrollView_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scrollView_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  scrollView_->setHasBorder(false);
  scrollView_->drawsbackground(false);
  scrollView_->allowsMagnification(false);
  scrollView_->minMagnification(0.25);
  scrollView_->maxMagnification(16.0);
  scrollView_->viewAlignment = 6;

  auto* grid = new iconView(content, *this);
  nIconView_ = grid;
  // Placed at x 340, to the right of the 328 wide window. makeList moves it to 0, 0, and the
  // scroll view takes it as its document when it opens.
  grid->setGeometry(340, 0, 312, 400);
  grid->setFocusPolicy(Qt::NoFocus);
  grid->allowsSelection = true;
  grid->useDropShadow = false;
  // This size and the buffer below hold only until makeList sets 86 and 4 for the filled grid.
  grid->iconSize = 80;
  grid->buffer = 8;
  grid->topBuffer = 0;
  grid->minListHeight = 0;
  grid->listIndex(0);
}

// Entries are added without emptying the grid first, so a second call on the same palette would
// list every effect twice.
void effectListWindow::makeList() {
  if (sPhotoElement && sPhotoElement->image)
    sourceImage = sPhotoElement->image->getImage(pageLayout::drawMode::editing);
  // Only the element's own photo is reduced; the sample image is used in the size it comes in.
  if (sourceImage)
    sourceImage = reducedCopy(sourceImage);
  else
    sourceImage = pageLayout::photoElement::loadStyleSampleImage();

  // Effect 0 gets its picture at once, as it is the unchanged source image. The others start with
  // none, which leaves their rendering to nIconView_createIcon. Each tag is the effect number, the
  // key that both the selection and the cache go by.
  for (const listEntry& entry : kList) {
    if (entry.header)
      nIconView_->addHeader(entry.header);
    else
      nIconView_->addIcon(entry.effect == 0 ? pictureOf(sourceImage) : nullptr,
                          photoEffectEngine::caption(entry.effect), framework::Variant(entry.effect));
  }
  nIconView_->iconSize = 86;
  nIconView_->buffer = 4;
  nIconView_->updateIconLayout();
  tarnwell::setOrigin(nIconView_, 0, 0);

  nIconView_->selectViaTag(framework::Variant(sPhotoElement ? sPhotoElement->photoEffect : 0));
  nIconView_->scrollToShowItem(nIconView_->listIndex());
  tarnwell::setWantsLayer(static_cast<framework::ui::Window*>(this), true);
}

framework::DictionaryPtr effectListWindow::iconCache() {
  if (!sPhotoElement) return nullptr;
  // The dictionary is stored in the element, not in the palette, so what one palette adds the next
  // one finds.
  if (!sPhotoElement->effectIconCache) sPhotoElement->effectIconCache = std::make_shared<framework::Dictionary>();
  return sPhotoElement->effectIconCache;
}

Pixelbrae::PBPicturePtr effectListWindow::nIconView_createIcon(int32_t index) {
  const int32_t e = nIconView_->itemTag(index).int32Value();
  const framework::DictionaryPtr cache = iconCache();
  // A hit is answered before sourceImage is looked at, so cached icons need no source. An entry
  // may be a plain image, which is wrapped in a new picture on each request, or a finished
  // picture, which is returned as it is.
  if (cache && cache->hasKey(framework::Variant(e))) {
    const framework::Variant stored = cache->value(framework::Variant(e));
    if (const auto image = stored.objectAs<CoreGraphics::image>()) return pictureOf(image);
    return stored.objectAs<Pixelbrae::PBPicture>();
  }
  if (!sourceImage) return nullptr;
  Pixelbrae::PBPicturePtr picture = renderPreview(sourceImage, e);
  // A render that gave nothing is not stored, so the next request for that icon tries again.
  if (picture && cache) cache->setValue(framework::Variant(e), framework::Variant(picture));
  return picture;
}

void effectListWindow::nIconView_changed() {
  const int32_t index = nIconView_->listIndex();
  iconButton* button = myButton();
  if (index < 0 || !button) return;
  // An effect picked before its cell was painted still reaches the button.
  button->Update(nIconView_->itemIconMadeNow(index), nIconView_->itemTag(index), true);
}

void effectListWindow::nIconView_DoubleClick(int32_t) {}

void effectListWindow::nIconView_Open() {
  nIconView_->setTransparent(true);
  nIconView_->setEraseBackground(true);
}

void effectListWindow::TQScrollView2015r1_Open() {
  scrollView_->document(static_cast<framework::ui::RectControl*>(nIconView_));
  // makeList ran before the grid was the document: scroll to the selection
  // now, before the first paint.
  nIconView_->scrollToShowItem(nIconView_->listIndex());
}

void effectListWindow::DidShow() { nIconView_->scrollToShowItem(nIconView_->listIndex()); }

// Takes effect for every palette from the next render on; pictures already in an element's cache
// stay as they are.
void effectListWindow::setPreviewMaker(previewMaker made) { maker() = std::move(made); }

}  // namespace effectListWindow
