#pragma once
// Fixtures of the card model tests: an element kind with plain hit zones
// and recorded calls, and a fake image side whose image references record
// what the model asks of them.
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bridge/cf/CoreFoundation.h"
#include "model/element.h"
#include "model/elementFactory.h"
#include "model/imageSide.h"
#include "platform/framework/FolderItem.h"

namespace model_fixtures {

// Hit code 1 within 5 units of the body's origin, 6 inside the body, else 0.
// Saves {"type", "name"} and loads "name".
class fixtureElement : public pageLayout::element {
 public:
  explicit fixtureElement(std::string elementName = {}, std::string elementType = "pageLayout.squarePiece")
      : name(std::move(elementName)), typeID(std::move(elementType)) {}

  std::string name;
  std::string typeID;
  CoreGraphics::rect body;
  // One width and height pair per scaling call, in order. The body itself is not scaled, so hit
  // zones stay where the test put them.
  std::vector<std::pair<float, float>> factors;
  int draws = 0;

  void Draw(const CoreGraphics::contextPtr&, pageLayout::paintAttributes&) override { ++draws; }
  int32_t hitPoint(const CoreGraphics::pointPtr& p, bool) override {
    // Tested first, because the corner zone overlaps the body and also reaches outside it. With a
    // body of 20 × 20 at (10, 10), the points (14, 14) and (6, 6) hit the corner, while (15, 15)
    // is exactly 5 away and hits the body.
    if (std::abs(p->X - body.x) < 5 && std::abs(p->Y - body.y) < 5) return kHitTopLeft;
    // The edges belong to the body: for the same body (30, 30) is still a hit, and (31, 30) is
    // not.
    const bool inside = p->X >= body.x && p->X <= body.x + body.width && p->Y >= body.y && p->Y <= body.y + body.height;
    return inside ? kHitBody : kHitNothing;
  }
  void adjustElementSize(const CoreGraphics::sizePtr& factor) override {
    factors.emplace_back(factor->width, factor->height);
  }

 protected:
  CFDictionaryPtr getSettings() override {
    auto d = std::make_shared<CFDictionary>();
    // The saved type is what the factory uses to pick a maker when loading, so it must be the
    // identifier under which the kind is registered.
    CoreFoundation::Value(d, "type") = framework::Variant(typeID);
    CoreFoundation::Value(d, "name") = framework::Variant(name);
    return d;
  }
  void setSettings(const CFDictionaryPtr& d) override {
    // Without a "name" key the present name is kept. The type is not read, as the maker has
    // already set it.
    name = CoreFoundation::Value(d, "name", framework::Variant(name)).utf8();
  }
};

inline std::shared_ptr<fixtureElement> makeElement(const std::string& name, CoreGraphics::rect body = {}) {
  auto e = std::make_shared<fixtureElement>(name);
  e->body = body;
  return e;
}

inline std::string nameOf(const pageLayout::elementPtr& e) {
  auto fixture = std::dynamic_pointer_cast<fixtureElement>(e);
  // An element of another kind shows its class name in angle brackets, and null gives "<nil>", so
  // failed comparisons stay readable.
  return fixture ? fixture->name : (e ? "<" + e->className() + ">" : "<nil>");
}

// The fixture kind is registered for the identifier while it lives.
class registeredFixtureKind {
 public:
  explicit registeredFixtureKind(const std::string& typeID) : typeID_(typeID) {
    // The maker holds its own copy of the identifier. It creates the element without a name, which
    // loading then fills in.
    pageLayout::registerElementMaker(typeID, [typeID] { return std::make_shared<fixtureElement>("", typeID); });
  }
  // A null maker takes the registration away. Two of these objects for the same identifier must
  // not overlap, since the first to go would remove it for both.
  ~registeredFixtureKind() { pageLayout::registerElementMaker(typeID_, nullptr); }

 private:
  std::string typeID_;
};

class fakeImageRef : public framework::Object {
 public:
  fakeImageRef(std::string imageUUID, std::string imageLocation, bool withFile)
      : uuid(std::move(imageUUID)), location(std::move(imageLocation)), hasFile(withFile) {}
  std::string uuid;
  std::string location;
  // When false, the file entry answers null, as for a picture whose file is not there.
  bool hasFile;
  // A library image whose file lies in the user's own library.
  bool userLibrary = false;
};

// The image side's table filled with fakes while it lives; every call on an
// image reference or a photo element is recorded as "<call> <uuid or
// element name>".
class fakeImageSide {
 public:
  // The functions put into the tables capture this object's address, which is why copying is
  // disabled below and why the destructor has to empty the tables.
  fakeImageSide() {
    pageLayout::imageSide::elementEntries elements;
    elements.kindOf = [this](const pageLayout::elementPtr& e) {
      // An element that was not made through clipArt or photo is reported as the kind "other".
      // Searching with find leaves the map unchanged.
      const auto found = kinds.find(e.get());
      return found == kinds.end() ? pageLayout::imageSide::elementKind::other : found->second;
    };
    // Asking for an unknown element answers null, but also adds a null entry to the map.
    // getImageByUUID has to skip such entries.
    elements.image = [this](const pageLayout::elementPtr& e) { return images[e.get()]; };
    elements.frame = [this](const pageLayout::elementPtr& e) { return frames[e.get()]; };
    elements.setPhoto = [this](const pageLayout::elementPtr& e, const pageLayout::imageRef& photo) {
      // The new photo is stored as well as recorded, so a later question for the element's image
      // returns it.
      images[e.get()] = photo;
      calls.push_back("setPhoto " + nameOf(e) + " " + uuidOf(photo));
    };
    elements.updatePreview = [this](const pageLayout::elementPtr& e) { calls.push_back("updatePreview " + nameOf(e)); };
    elements.releaseStyleSampleImage = [this] { calls.push_back("releaseStyleSampleImage"); };
    pageLayout::imageSide::registerElementEntries(elements);

    pageLayout::imageSide::referenceEntries references;
    references.isImageRef = [](const framework::ObjectPtr& o) {
      return bool(std::dynamic_pointer_cast<fakeImageRef>(o));
    };
    references.UUID = [](const pageLayout::imageRef& r) { return framework::String(uuidOf(r)); };
    // Follows the reference without a check, so it must not be null; only the UUID entry accepts
    // null and answers "<nil>".
    references.location = [](const pageLayout::imageRef& r) { return framework::String(fake(r)->location); };
    references.isUserLibrary = [](const pageLayout::imageRef& r) { return fake(r)->userLibrary; };
    references.file = [](const pageLayout::imageRef& r) {
      return fake(r)->hasFile ? framework::FolderItem::create("/tmp/" + fake(r)->uuid) : nullptr;
    };
    // Retaining and releasing are only written down. No count is kept, so a test compares the
    // recorded calls to see whether they balance.
    references.retain = [this](const pageLayout::imageRef& r) { calls.push_back("retain " + uuidOf(r)); };
    references.release = [this](const pageLayout::imageRef& r, bool force) {
      calls.push_back(std::string(force ? "release(force) " : "release ") + uuidOf(r));
    };
    references.flushPreview = [this](const pageLayout::imageRef& r) { calls.push_back("flushPreview " + uuidOf(r)); };
    references.getImageByUUID = [this](const framework::String& uuid) -> pageLayout::imageRef {
      // Searches only the images now attached to elements. Frames are not found, nor is a photo
      // that setPhoto has replaced.
      for (const auto& [element, image] : images)
        if (image && framework::String(uuidOf(image)) == uuid) return image;
      return nullptr;
    };
    pageLayout::imageSide::registerReferenceEntries(references);
  }
  ~fakeImageSide() {
    // Empty tables are registered, not those that were there before, so two fakes must not be
    // alive at once.
    pageLayout::imageSide::registerElementEntries({});
    pageLayout::imageSide::registerReferenceEntries({});
  }
  fakeImageSide(const fakeImageSide&) = delete;
  fakeImageSide& operator=(const fakeImageSide&) = delete;

  // Gives null for a null reference or one of another class. The callers here that follow the
  // result at once need a reference made by ref.
  static std::shared_ptr<fakeImageRef> fake(const pageLayout::imageRef& r) {
    return std::dynamic_pointer_cast<fakeImageRef>(r);
  }
  static std::string uuidOf(const pageLayout::imageRef& r) { return r ? fake(r)->uuid : "<nil>"; }
  static pageLayout::imageRef ref(const std::string& uuid, const std::string& location = "card", bool hasFile = true) {
    return std::make_shared<fakeImageRef>(uuid, location, hasFile);
  }

  // A clip-art element with the image (or none).
  std::shared_ptr<fixtureElement> clipArt(const std::string& name, const pageLayout::imageRef& image,
                                          CoreGraphics::rect body = {}) {
    auto e = makeElement(name, body);
    // The element is known by its address alone and is not owned, so the test must keep it alive,
    // usually by adding it to a page, for as long as the fake is asked about it.
    kinds[e.get()] = pageLayout::imageSide::elementKind::clipArt;
    images[e.get()] = image;
    return e;
  }
  // A photo element with its photo and frame (either may be nil).
  std::shared_ptr<fixtureElement> photo(const std::string& name, const pageLayout::imageRef& photo,
                                        const pageLayout::imageRef& frame = nullptr, CoreGraphics::rect body = {}) {
    auto e = makeElement(name, body);
    kinds[e.get()] = pageLayout::imageSide::elementKind::photo;
    images[e.get()] = photo;
    // A missing frame is stored as null, which reads the same as no entry.
    frames[e.get()] = frame;
    return e;
  }

  std::map<const pageLayout::element*, pageLayout::imageSide::elementKind> kinds;
  std::map<const pageLayout::element*, pageLayout::imageRef> images;
  std::map<const pageLayout::element*, pageLayout::imageRef> frames;
  // Calls on references and on elements share this one list, so a test can check their order
  // relative to each other.
  std::vector<std::string> calls;
};

// Keeps the order and any repeats, and shows a null reference as "<nil>", so a gather can be
// compared entry by entry.
inline std::vector<std::string> uuidsOf(const std::vector<pageLayout::imageRef>& images) {
  std::vector<std::string> uuids;
  for (const auto& image : images) uuids.push_back(fakeImageSide::uuidOf(image));
  return uuids;
}

}  // namespace model_fixtures
