/*
 * Keeps an ordered list of pages with one common size, and passes questions about the whole
 * document to each page in turn, joining the answers in page order. Loading runs in two stages:
 * everything that can fail on pages or size is built aside first, then the document is switched
 * over, its pages adopted through addPage and duplicate identifiers settled. The subclass's
 * settings come last, when the new pages are already in place.
 */
#include "model/layoutDocument.h"

#include <unordered_map>

#include "bridge/cf/CFArray.h"
#include "bridge/cf/CoreFoundation.h"
#include "bridge/cf/WrapperCast.h"
#include "graphics/GeometrySavedForm.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/SystemLog.h"

namespace pageLayout {

void layoutDocument::addPage(const pagePtr& p) {
  if (!p) throw framework::NilObjectException("pageLayout.layoutDocument.addPage no page");
  p->drawOffSet = CoreGraphics::makePoint(0, 0);
  // The lock gives nil when no shared pointer owns the document, and the page would then have no
  // parent to ask for its size or selection.
  p->parent(std::static_pointer_cast<layoutDocument>(weak_from_this().lock()));
  pages.push_back(p);
}

void layoutDocument::adjustPageSize(const CoreGraphics::sizePtr& newSize) {
  if (!newSize) throw framework::NilObjectException("pageLayout.layoutDocument.adjustPageSize no size");
  if (mpageSize) {
    // Going from 400 by 300 to 600 by 300 gives the factors 1.5 and 1. A current width of 0 gives
    // no finite ratio; each page then logs and ignores the factor, while the new size is still
    // stored.
    const float widthRatio = newSize->width / mpageSize->width;
    const float heightRatio = newSize->height / mpageSize->height;
    const CoreGraphics::sizePtr factor = CoreGraphics::makeSize(widthRatio, heightRatio);
    for (const pagePtr& p : pages) p->adjustPageSize(factor);
  }
  // The pages must be scaled before this line, since the ratios need the old size.
  mpageSize = CoreGraphics::makeSize(newSize->width, newSize->height);
}

framework::DictionaryPtr layoutDocument::AllObjects() const {
  framework::DictionaryPtr objects = framework::Dictionary::create();
  for (const pagePtr& p : pages) p->addAllItemsToDictionary(objects);
  return objects;
}

pagePtr layoutDocument::pageFromID(const framework::String& identifier) const {
  for (const pagePtr& p : pages)
    if (p->ID == identifier) return p;
  return nullptr;
}

std::vector<imageRef> layoutDocument::gatherAllGraphics() const {
  std::vector<elementPtr> clipArt;
  for (const pagePtr& p : pages) p->gatherAllGraphics(clipArt);
  std::vector<imageRef> images;
  images.reserve(clipArt.size());
  // Nil results are kept, so entry i belongs to clip-art element i.
  for (const elementPtr& e : clipArt) images.push_back(imageSide::image(e));
  return images;
}

std::vector<imageRef> layoutDocument::gatherAllNonLibraryGraphics() const {
  std::vector<imageRef> images;
  // The nil test is needed on its own: a nil image has an empty location and would otherwise pass
  // as a non-library image.
  for (const imageRef& image : gatherAllGraphics())
    if (image && !imageSide::isLibraryImage(image)) images.push_back(image);
  return images;
}

std::vector<imageRef> layoutDocument::gatherAllImages() const {
  std::vector<imageRef> images;
  for (const pagePtr& p : pages) p->gatherAllImages(images);
  return images;
}

void layoutDocument::flushPhotoPreviews() {
  for (const pagePtr& p : pages) p->resetPhotoPreviews();
}

std::vector<imageRef> layoutDocument::gatherAllNonLibraryImages() const {
  std::vector<imageRef> images;
  for (const elementPtr& e : allElements()) {
    if (!imageSide::isImageElement(e)) continue;
    const imageRef image = imageSide::image(e);
    if (!image || !imageSide::file(image)) continue;
    // The location "library" covers shipped images and the user's own, so the second test brings
    // the user's own back in. An image with another location passes the first test at once.
    if (!imageSide::isLibraryImage(image) || imageSide::isUserLibrary(image)) images.push_back(image);
  }
  return images;
}

std::vector<elementPtr> layoutDocument::allElements() const {
  std::vector<elementPtr> all;
  for (const pagePtr& p : pages) all.insert(all.end(), p->item.begin(), p->item.end());
  return all;
}

bool layoutDocument::holdsObjectID(int32_t identifier, const elementPtr& except) const {
  // Elements are compared by pointer, so the exception covers one object and not others with an
  // equal identifier. With a nil exception every element counts.
  for (const pagePtr& p : pages)
    for (const elementPtr& e : p->item)
      if (e != except && e->objectID == identifier) return true;
  return false;
}

void layoutDocument::ensureUniqueObjectIDs() {
  const std::vector<elementPtr> all = allElements();
  // lastHolder maps an identifier to the last position where it occurs, and holders counts its
  // occurrences. For the identifiers 5, 7, 5 they hold 5 at position 2 with count 2, and 7 at
  // position 1 with count 1.
  std::unordered_map<int32_t, size_t> lastHolder;
  std::unordered_map<int32_t, int32_t> holders;
  for (size_t i = 0; i < all.size(); ++i) {
    lastHolder[all[i]->objectID] = i;
    ++holders[all[i]->objectID];
  }
  const auto taken = [&](int32_t identifier) {
    const auto found = holders.find(identifier);
    return found != holders.end() && found->second > 0;
  };
  for (size_t i = 0; i < all.size(); ++i) {
    const int32_t old = all[i]->objectID;
    if (all[lastHolder[old]] == all[i]) continue;  // no later element holds it (or only this one again)
    // With 5, 7, 5 the first element is renumbered and the last keeps 5. The counts are updated
    // straight afterwards, so the next new identifier is tested against this one too.
    all[i]->recreateID(taken);
    --holders[old];
    ++holders[all[i]->objectID];
    framework::SystemLog::log("pageLayout.layoutDocument.setSettings duplicate object identifier " +
                              std::to_string(old) + " replaced by " + std::to_string(all[i]->objectID));
  }
}

CFDictionaryPtr layoutDocument::getSettings() {
  auto d = std::make_shared<CFDictionary>();
  // A nil answer leaves the key out altogether, and setSettings then skips setDocSettings.
  if (CFDictionaryPtr own = getDocSettings()) CoreFoundation::Value(d, "docSettings") = framework::Variant(own);
  auto pageArray = std::make_shared<CFArray>();
  for (const pagePtr& p : pages) pageArray->AddValue(p->settings());
  CoreFoundation::Value(d, "pages") = framework::Variant(pageArray);
  CoreFoundation::Value(d, "pageSize") = framework::Variant(CoreGraphics::asCFArray(mpageSize));
  return d;
}

CFArrayPtr layoutDocument::pageArrayOf(const CFDictionaryPtr& d) {
  const framework::Variant stored = CoreFoundation::CFValue(d, "pages", nullptr);
  if (stored.isNull()) throw framework::NilObjectException("pageLayout.layoutDocument.setSettings no pages");
  return CoreFoundation::wrapperCast<CFArray>(stored);
}

std::vector<pagePtr> layoutDocument::pagesOf(const CFArrayPtr& pageArray) {
  std::vector<pagePtr> built;
  const int32_t count = pageArray->Count();
  for (int32_t i = 0; i < count; ++i) {
    const auto entry =
        std::dynamic_pointer_cast<CFDictionary>(CFType::CreateCorrectWrapper(pageArray->GetValue(i), true));
    if (!entry)
      throw framework::TypeMismatchException("pageLayout.layoutDocument.setSettings page " + std::to_string(i) +
                                             " is no dictionary");
    // The new pages have no parent yet, so an error at a later entry discards them without
    // touching the document.
    built.push_back(createPageFromCFDictionary(entry));
  }
  return built;
}

void layoutDocument::setSettings(const CFDictionaryPtr& d) {
  const CFArrayPtr pageArray = pageArrayOf(d);
  // A dictionary without "pageSize" keeps the current size.
  CoreGraphics::sizePtr newSize = mpageSize;
  if (d->HasKey("pageSize")) newSize = CoreGraphics::sizeSetting(d, "pageSize");
  const std::vector<pagePtr> built = pagesOf(pageArray);

  // From here on the document changes, so steps that can reject the page data belong above this
  // line.
  mpageSize = newSize;
  pages.clear();
  for (const pagePtr& p : built) addPage(p);
  // Must follow the adding of all pages: their elements were loaded while the pages had no
  // document, so addElement could not test the identifiers, and addPage does not.
  ensureUniqueObjectIDs();

  if (d->HasKey("docSettings"))
    setDocSettings(CoreFoundation::wrapperCast<CFDictionary>(CoreFoundation::CFValue(d, "docSettings", nullptr)));
}

}  // namespace pageLayout
