#pragma once
// The photo effect palette: a popover of preview icons, the selected photo
// (or, for an empty holder, the style sample photo) rendered with each
// effect the user may choose, grouped under five headers after the icon of
// no effect. A click on an icon hands that icon and its effect number to
// the button that opened the palette (iconButton::Update with notice); the
// palette never changes the photo element itself and stays open.
//
// Made with new for one showing: the opener sets sPhotoElement, calls
// makeList and hands the palette to its iconButton. Icons are rendered from
// a copy of the photo whose longer side is 172 pixels, only when the grid
// first paints them, and kept in the element's effectIconCache (made anew,
// empty, when the element has dropped it), so a later palette for the same
// photo renders nothing. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>

#include "bridge/cocoa/PixelbraePicture.h"
#include "graphics/image.h"
#include "images/photoElement.h"
#include "ui/TQScrollView2015r21.h"
#include "ui/iconList2015r2.h"
#include "ui/iconWindow.h"

namespace effectListWindow {

class effectListWindow : public iconWindow {
 public:
  // The window (328 × 400 points, never shown by itself), its scroll view
  // and the icon grid, still empty.
  effectListWindow();

  // The photo element whose effect is chosen; set before makeList.
  std::shared_ptr<pageLayout::photoElement> sPhotoElement;
  // What every icon is made from; set by makeList (nil when neither the
  // photo nor the sample photo gives an image).
  CoreGraphics::imagePtr sourceImage;

  iconList2015r2* nIconView() const { return nIconView_; }
  TQScrollView2015r21* TQScrollView2015r1() const { return scrollView_; }

  // Fills the grid: "none" (its picture the source image itself), the
  // headers and the effect icons (pictures made when first painted), lays
  // it out and selects the icon of the element's photoEffect ("none" when
  // no icon has it), scrolled into view.
  void makeList();

  // The handlers of the controls' events.
  void nIconView_changed();
  Pixelbrae::PBPicturePtr nIconView_createIcon(int32_t index);
  void nIconView_DoubleClick(int32_t index);
  void nIconView_Open();
  void TQScrollView2015r1_Open();

  // What renders an effect icon: photoEffectEngine::processPreview unless
  // a test puts another in its place (an empty function puts it back).
  using previewMaker =
      std::function<Pixelbrae::PBPicturePtr(const CoreGraphics::imagePtr& image, int32_t effect, bool flag)>;
  static void setPreviewMaker(previewMaker maker);

 protected:
  // The popover has been placed: the selection is scrolled into view again,
  // since placing it resized the scroll view.
  void DidShow() override;

 private:
  void CreateControls();
  // The element's icon cache, made anew when it was dropped; nil without
  // an element.
  framework::DictionaryPtr iconCache();

  class iconView;
  class scrollView;
  iconList2015r2* nIconView_ = nullptr;
  TQScrollView2015r21* scrollView_ = nullptr;
};

}  // namespace effectListWindow
