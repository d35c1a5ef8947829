#pragma once
// The clip-art panel: an icon grid of one library theme's clip-art images
// (not its photo frames), each an icon item tagged with its image
// reference and without a picture until its cell is first painted, when
// the reference's preview icon at twice iconSize is made. No headers; a
// contextual click shows no menu.
#include <cstdint>

#include "images/libraryTheme.h"
#include "ui/iconList2015r2.h"

class clipartListControl : public iconList2015r2 {
 public:
  using iconList2015r2::iconList2015r2;

  // Refills the panel from the theme's clip-art, in the theme's order, and
  // lays out; no picture is made. None changes nothing.
  virtual void updateList(const imageManagement::libraryThemePtr& theme);

 protected:
  // The tag's preview icon at 2 × iconSize; a tag that is no image
  // reference raises NilObjectException.
  Pixelbrae::PBPicturePtr createIcon(int32_t index) override;
  bool ConstructContextualMenu(framework::ui::MenuItem* base, int32_t x, int32_t y) override;
  void iconChanged(int32_t index) override;
};
