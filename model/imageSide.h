#pragma once
// The model's seam to the image side. The card model counts clip-art and
// photo elements, gathers their image references and hands photos around,
// but the image elements and the image references are built on top of the
// model. So the model keeps one table of what it asks of them, and the
// images library fills it with its one init call (at start-up and in the
// tests that link it); the functions below answer through the table.
//
// Image references travel as framework objects (imageRef). Until the table
// is filled nothing counts as clip-art or a photo, nothing is an image
// reference and getImageByUUID gives nil; the other calls then do nothing
// and give nil or "".
#include <functional>
#include <memory>

#include "model/element.h"
#include "platform/framework/FolderItem.h"
#include "platform/framework/Object.h"
#include "platform/framework/String.h"

namespace pageLayout {

// An image reference (imageManagement.imageRef), or nil.
using imageRef = framework::ObjectPtr;

namespace imageSide {

// What an element is, for the model.
enum class elementKind : int32_t {
  other = 0,
  // A clip-art element (pageLayout.graphicElement).
  clipArt = 1,
  // A photo element in a frame (pageLayout.photoElement).
  photo = 2,
};

// Filled by the image elements: each entry may stay empty.
struct elementEntries {
  std::function<elementKind(const elementPtr&)> kindOf;
  // The element's picture (a photo element's photo), or nil.
  std::function<imageRef(const elementPtr&)> image;
  // A photo element's frame image, or nil.
  std::function<imageRef(const elementPtr&)> frame;
  // Makes the reference the photo element's photo.
  std::function<void(const elementPtr&, const imageRef&)> setPhoto;
  // Rebuilds the photo element's own preview of its photo.
  std::function<void(const elementPtr&)> updatePreview;
  // Drops the cached sample photo that empty photo elements show in style
  // previews.
  std::function<void()> releaseStyleSampleImage;
};

// Filled by the image references.
struct referenceEntries {
  std::function<bool(const framework::ObjectPtr&)> isImageRef;
  std::function<framework::String(const imageRef&)> UUID;
  // "library" for an image of the built-in library or of the user's own.
  std::function<framework::String(const imageRef&)> location;
  // A library image whose file lies in the user's own library folder.
  std::function<bool(const imageRef&)> isUserLibrary;
  std::function<framework::FolderItemPtr(const imageRef&)> file;
  std::function<void(const imageRef&)> retain;
  std::function<void(const imageRef&, bool force)> release;
  std::function<void(const imageRef&)> flushPreview;
  // The first reference of the image registry whose UUID equals the text
  // (ignoring case), or nil.
  std::function<imageRef(const framework::String&)> getImageByUUID;
};

// Replace the entries (empty entries put the answers of an unfilled table
// back).
void registerElementEntries(elementEntries entries);
void registerReferenceEntries(referenceEntries entries);

elementKind kindOf(const elementPtr& item);
bool isClipArt(const elementPtr& item);
bool isPhoto(const elementPtr& item);
// A clip-art or a photo element (pageLayout.imageCoreElement).
bool isImageElement(const elementPtr& item);
imageRef image(const elementPtr& item);
imageRef frame(const elementPtr& item);
void setPhoto(const elementPtr& item, const imageRef& photo);
void updatePreview(const elementPtr& item);
void releaseStyleSampleImage();

bool isImageRef(const framework::ObjectPtr& object);
framework::String UUID(const imageRef& reference);
framework::String location(const imageRef& reference);
framework::FolderItemPtr file(const imageRef& reference);
void retain(const imageRef& reference);
void release(const imageRef& reference, bool force);
void flushPreview(const imageRef& reference);
imageRef getImageByUUID(const framework::String& uuid);
// True when the reference's location is "library" (ignoring case).
bool isLibraryImage(const imageRef& reference);
// True for a library image the user added: its file lies in the user's own
// library folder, so a card that shows it carries it as an attachment.
bool isUserLibrary(const imageRef& reference);

// While true, photo elements leave their photo out of their settings and
// draw without it (set and cleared around style data and card images). The
// image elements' imageCoreElement::ignorePhotos is this same storage.
extern bool ignorePhotos;

}  // namespace imageSide
}  // namespace pageLayout
