/*
 * Fills the inherited icon grid with one item per reference that has no frame data, tags it with
 * that reference and leaves its picture unmade until the grid asks createIcon, which works from
 * the tag alone.
 */
#include "ui/clipartListControl.h"

#include <string>

#include "platform/framework/Exceptions.h"

void clipartListControl::updateList(const imageManagement::libraryThemePtr& theme) {
  if (!theme) return;
  deleteAllItems();
  for (const imageManagement::imageRefPtr& reference : theme->item)
    if (reference && !reference->frameData) addIcon(nullptr, framework::String(), reference);
  // Items just added have no cell until this call and would be neither drawn nor hit.
  updateIconLayout();
}

Pixelbrae::PBPicturePtr clipartListControl::createIcon(int32_t index) {
  const auto reference = itemTag(index).objectAs<imageManagement::imageRef>();
  if (!reference)
    throw framework::NilObjectException("clipartListControl.createIcon: item " + std::to_string(index) +
                                        " has no image reference");
  return reference->previewIcon(2 * iconSize);
}

bool clipartListControl::ConstructContextualMenu(framework::ui::MenuItem*, int32_t, int32_t) { return false; }

void clipartListControl::iconChanged(int32_t) {}
