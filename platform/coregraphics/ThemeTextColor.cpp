/*
 * Answers a request for a text colour by finding the kind in a fixed table of palette groups and
 * roles, then reading that entry from the application's palette. The palette is read anew on each
 * call, so a changed palette shows in the next answer. Nothing is stored between calls.
 */
#include "platform/coregraphics/ThemeTextColor.h"

#include <QGuiApplication>
#include <QPalette>

namespace appearance {

namespace {

struct PaletteEntry {
  ThemeTextColor kind;
  QPalette::ColorGroup group;
  QPalette::ColorRole role;
};

// Rows are matched on `kind`, so their order carries no meaning. A pressed kind stays in the
// Active group and changes role: kind 11 finds the Active, HighlightedText row.
constexpr PaletteEntry kTextColors[] = {
    {kThemeTextColorDialogActive, QPalette::Active, QPalette::WindowText},
    {kThemeTextColorDialogInactive, QPalette::Disabled, QPalette::WindowText},
    {kThemeTextColorAlertActive, QPalette::Active, QPalette::WindowText},
    {kThemeTextColorAlertInactive, QPalette::Disabled, QPalette::WindowText},
    {kThemeTextColorModelessDialogActive, QPalette::Active, QPalette::WindowText},
    {kThemeTextColorModelessDialogInactive, QPalette::Disabled, QPalette::WindowText},
    {kThemeTextColorWindowHeaderActive, QPalette::Active, QPalette::WindowText},
    {kThemeTextColorWindowHeaderInactive, QPalette::Disabled, QPalette::WindowText},
    {kThemeTextColorPlacardActive, QPalette::Active, QPalette::WindowText},
    {kThemeTextColorPlacardInactive, QPalette::Disabled, QPalette::WindowText},
    {kThemeTextColorPlacardPressed, QPalette::Active, QPalette::HighlightedText},
    {kThemeTextColorPushButtonActive, QPalette::Active, QPalette::ButtonText},
    {kThemeTextColorPushButtonInactive, QPalette::Disabled, QPalette::ButtonText},
    {kThemeTextColorPushButtonPressed, QPalette::Active, QPalette::HighlightedText},
    {kThemeTextColorBevelButtonActive, QPalette::Active, QPalette::ButtonText},
    {kThemeTextColorBevelButtonInactive, QPalette::Disabled, QPalette::ButtonText},
    {kThemeTextColorBevelButtonPressed, QPalette::Active, QPalette::HighlightedText},
    {kThemeTextColorPopupButtonActive, QPalette::Active, QPalette::ButtonText},
    {kThemeTextColorPopupButtonInactive, QPalette::Disabled, QPalette::ButtonText},
    {kThemeTextColorPopupButtonPressed, QPalette::Active, QPalette::HighlightedText},
};

const PaletteEntry* entryFor(ThemeTextColor kind) {
  for (const PaletteEntry& entry : kTextColors)
    if (entry.kind == kind) return &entry;
  return nullptr;
}

}  // namespace

OSStatus GetThemeTextColor(ThemeTextColor kind, int16_t, bool, RGBColor* color) {
  const PaletteEntry* entry = entryFor(kind);
  // These checks precede the first write, which keeps `color` untouched on failure. The cast gives
  // null both without an application object and with a plain QCoreApplication, which has no
  // palette.
  if (!entry || !color || !qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return paramErr;
  // rgba64() has 16-bit channels, the range of RGBColor, so no scaling is needed. Alpha is
  // dropped.
  const QRgba64 rgb = QGuiApplication::palette().color(entry->group, entry->role).rgba64();
  color->red = rgb.red();
  color->green = rgb.green();
  color->blue = rgb.blue();
  return noErr;
}

}  // namespace appearance
