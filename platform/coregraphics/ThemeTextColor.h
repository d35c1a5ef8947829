#pragma once
// The theme's text colours. There is no appearance manager here: the
// theme text-colour kinds map to colours of the application palette in one
// table (active kinds to WindowText or ButtonText of the active group,
// inactive kinds to the Disabled group, pressed kinds to HighlightedText).
#include <cstdint>

namespace appearance {

using OSStatus = int32_t;
using ThemeTextColor = int32_t;

inline constexpr OSStatus noErr = 0;
inline constexpr OSStatus paramErr = -50;

// Channels 0 to 65535.
struct RGBColor {
  uint16_t red = 0;
  uint16_t green = 0;
  uint16_t blue = 0;
};

enum : ThemeTextColor {
  kThemeTextColorDialogActive = 1,
  kThemeTextColorDialogInactive = 2,
  kThemeTextColorAlertActive = 3,
  kThemeTextColorAlertInactive = 4,
  kThemeTextColorModelessDialogActive = 5,
  kThemeTextColorModelessDialogInactive = 6,
  kThemeTextColorWindowHeaderActive = 7,
  kThemeTextColorWindowHeaderInactive = 8,
  kThemeTextColorPlacardActive = 9,
  kThemeTextColorPlacardInactive = 10,
  kThemeTextColorPlacardPressed = 11,
  kThemeTextColorPushButtonActive = 12,
  kThemeTextColorPushButtonInactive = 13,
  kThemeTextColorPushButtonPressed = 14,
  kThemeTextColorBevelButtonActive = 15,
  kThemeTextColorBevelButtonInactive = 16,
  kThemeTextColorBevelButtonPressed = 17,
  kThemeTextColorPopupButtonActive = 18,
  kThemeTextColorPopupButtonInactive = 19,
  kThemeTextColorPopupButtonPressed = 20,
};

// The colour of that kind of text in the current application palette.
// Depth and colour device are accepted and ignored. paramErr (and `color`
// untouched) for a kind not in the table, a NULL `color`, or when no GUI
// application is running.
OSStatus GetThemeTextColor(ThemeTextColor kind, int16_t depth, bool colorDevice, RGBColor* color);

}  // namespace appearance
