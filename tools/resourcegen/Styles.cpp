/*
 * Turns each design into a stored style: the design draws its card with a cardBuilder, the card's
 * data goes into a new style, the style is filed under its themes and in the library, and its
 * preview is written. Once all designs are in, the library is sorted and saved.
 */
#include "tools/resourcegen/Styles.h"

#include <stdexcept>

#include "library/stylesManagement.h"
#include "platform/framework/FolderItem.h"
#include "tools/resourcegen/ImageLibrary.h"
#include "tools/resourcegen/StyleDesigns.h"

namespace resourcegen {

namespace {

stylesManagement::styleThemePtr themeOf(const std::string& slug) {
  const auto found = stylesManagement::getThemeByID(framework::String(themeIDOfSlug(slug)));
  if (!found) throw std::runtime_error("the style library has no theme " + slug);
  return found;
}

void addStyle(const styleDesign& design, identifierRegistry& ids) {
  cardBuilder builder(design.type, design.orientation);
  design.build(builder);
  auto s = std::make_shared<stylesManagement::style>();
  s->objectID = ids.styleID(design.slug);
  s->name = framework::String(design.name);
  s->creatorCaption = framework::String(design.caption);
  s->sortRating = design.rating;
  s->database = stylesManagement::applicationLibrary;
  s->styleData = builder.card()->styleData();
  // An unknown theme slug raises here, before the style is added to the library itself.
  for (const std::string& theme : design.themes) themeOf(theme)->addStyle(s);
  stylesManagement::addStyle(s);
  const CoreGraphics::imagePtr preview = builder.card()->generateCardImage(256, false, true);
  if (!preview) throw std::runtime_error("no preview of the style " + design.slug);
  s->preview(preview);
  s->saveIconAndPreview(true);
  // The save call gives no result here, so the file's presence is what shows that the preview was
  // written.
  if (!s->dataFolder()->child("preview.jpg")->exists())
    throw std::runtime_error("the preview of the style " + design.slug + " was not written");
  s->needsSaving = true;
}

}  // namespace

void writeStyleLibrary(identifierRegistry& ids) {
  for (const styleDesign& design : styleDesigns()) addStyle(design, ids);
  stylesManagement::sort();
  if (!stylesManagement::saveLibrary(2)) throw std::runtime_error("the style index was not written");
}

}  // namespace resourcegen
