/*
 * Routes the model's questions about elements and image references to callbacks held in two
 * tables, one for elements and one for references. Each public function first rules out a nil
 * argument or an element of the wrong kind, then goes through ask or tell, which supply the
 * fallback when an entry is empty. Every element question depends on kindOf, so without that entry
 * the image, frame and photo entries stay unreached even when they are filled.
 */
#include "model/imageSide.h"

namespace pageLayout {
namespace imageSide {

bool ignorePhotos = false;

namespace {

// The table is built on the first call, so an initialiser in another source file can register
// entries before this file's own globals exist.
elementEntries& elementTable() {
  static elementEntries table;
  return table;
}

referenceEntries& referenceTable() {
  static referenceEntries table;
  return table;
}

// The entry's answer, or the answer of an unfilled table.
template <class Result, class Entry, class... Arguments>
Result ask(const Entry& entry, Arguments&&... arguments) {
  // Result() is the neutral answer: false, a nil pointer, an empty string, or elementKind::other,
  // whose value 0 must therefore stay the "no image" kind.
  if (!entry) return Result();
  return entry(std::forward<Arguments>(arguments)...);
}

template <class Entry, class... Arguments>
void tell(const Entry& entry, Arguments&&... arguments) {
  if (entry) entry(std::forward<Arguments>(arguments)...);
}

}  // namespace

// Replaces the whole table and merges nothing: an entry left empty here loses its earlier
// callback.
void registerElementEntries(elementEntries entries) { elementTable() = std::move(entries); }
void registerReferenceEntries(referenceEntries entries) { referenceTable() = std::move(entries); }

elementKind kindOf(const elementPtr& item) {
  if (!item) return elementKind::other;
  return ask<elementKind>(elementTable().kindOf, item);
}
bool isClipArt(const elementPtr& item) { return kindOf(item) == elementKind::clipArt; }
bool isPhoto(const elementPtr& item) { return kindOf(item) == elementKind::photo; }
bool isImageElement(const elementPtr& item) { return kindOf(item) != elementKind::other; }

imageRef image(const elementPtr& item) {
  // The kind test keeps plain elements and nil away from the callback, which therefore receives
  // only clip-art and photo elements.
  if (!isImageElement(item)) return nullptr;
  return ask<imageRef>(elementTable().image, item);
}
imageRef frame(const elementPtr& item) {
  if (!isPhoto(item)) return nullptr;
  return ask<imageRef>(elementTable().frame, item);
}
void setPhoto(const elementPtr& item, const imageRef& photo) {
  if (isPhoto(item)) tell(elementTable().setPhoto, item, photo);
}
void updatePreview(const elementPtr& item) {
  if (isPhoto(item)) tell(elementTable().updatePreview, item);
}
void releaseStyleSampleImage() { tell(elementTable().releaseStyleSampleImage); }

bool isImageRef(const framework::ObjectPtr& object) {
  if (!object) return false;
  return ask<bool>(referenceTable().isImageRef, object);
}
framework::String UUID(const imageRef& reference) {
  if (!reference) return {};
  return ask<framework::String>(referenceTable().UUID, reference);
}
framework::String location(const imageRef& reference) {
  if (!reference) return {};
  return ask<framework::String>(referenceTable().location, reference);
}
framework::FolderItemPtr file(const imageRef& reference) {
  if (!reference) return nullptr;
  return ask<framework::FolderItemPtr>(referenceTable().file, reference);
}
void retain(const imageRef& reference) {
  if (reference) tell(referenceTable().retain, reference);
}
void release(const imageRef& reference, bool force) {
  if (reference) tell(referenceTable().release, reference, force);
}
void flushPreview(const imageRef& reference) {
  if (reference) tell(referenceTable().flushPreview, reference);
}
imageRef getImageByUUID(const framework::String& uuid) { return ask<imageRef>(referenceTable().getImageByUUID, uuid); }
// A nil reference or an unfilled table gives an empty location, which does not match, so the
// answer is false.
bool isLibraryImage(const imageRef& reference) { return location(reference) == framework::String("library"); }
bool isUserLibrary(const imageRef& reference) {
  if (!reference) return false;
  return ask<bool>(referenceTable().isUserLibrary, reference);
}

}  // namespace imageSide
}  // namespace pageLayout
