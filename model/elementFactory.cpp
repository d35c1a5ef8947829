/*
 * Turns a type identifier into a new element through two tables: a constant one that gives each
 * identifier a slot number, and a changeable one that holds a maker per slot. Registration fills a
 * slot, and both create functions find the row first and then call whatever its slot holds. Makers
 * must therefore be registered before the first creation that needs them, since an empty slot
 * yields nil rather than an error.
 */
#include "model/elementFactory.h"

#include <array>

#include "bridge/cf/CoreFoundation.h"
#include "platform/framework/Exceptions.h"

namespace pageLayout {

namespace {

// One row of the identifier table; rows that share a maker name the same
// slot.
struct kindRow {
  const char* typeID;
  size_t makerSlot;
};

// Registering a maker under either star identifier replaces it for both.
constexpr size_t kFlexibleStarSlot = 14;

constexpr std::array<kindRow, 16> kKinds = {{
    {"pageLayout.squarePiece", 0},
    {"pageLayout.ovalPiece", 1},
    {"pageLayout.trianglePiece", 2},
    {"pageLayout.HeartElement", 3},
    {"pageLayout.lineElement", 4},
    {"pageLayout.textElement", 5},
    {"pageLayout.ovalCaption", 6},
    {"pageLayout.rectangleCaption", 7},
    {"pageLayout.thoughtCaption", 8},
    {"pageLayout.testElement", 9},
    {"pageLayout.graphicElement", 10},
    {"pageLayout.roundRectangleElement", 11},
    {"pageLayout.photoFrameElement", 12},
    {"pageLayout.sealPiece", 13},
    {"pageLayout.flexibleStar", kFlexibleStarSlot},
    {"pageLayout.starElement", kFlexibleStarSlot},
}};

// A local static is built on first use, so registration works even during another file's static
// initialisation. The index is unchecked: slots run from 0 to 14, and a new slot number needs a
// larger array.
std::array<elementMaker, 15>& makers() {
  static std::array<elementMaker, 15> table;
  return table;
}

// The row of the identifier, or nil.
const kindRow* rowOf(const framework::String& typeID) {
  for (const kindRow& row : kKinds)
    if (typeID == framework::String(row.typeID)) return &row;
  return nullptr;
}

}  // namespace

const std::vector<framework::String>& elementTypeIDs() {
  static const std::vector<framework::String> identifiers = [] {
    std::vector<framework::String> all;
    for (const kindRow& row : kKinds) all.emplace_back(row.typeID);
    return all;
  }();
  return identifiers;
}

void registerElementMaker(const framework::String& typeID, elementMaker maker) {
  const kindRow* row = rowOf(typeID);
  if (!row)
    throw framework::InvalidArgumentException("pageLayout.registerElementMaker no element kind " + typeID.toUTF8());
  // Replaces any earlier maker; an empty one clears the slot, and creation then gives nil.
  makers()[row->makerSlot] = std::move(maker);
}

elementPtr createElementWithTypeID(const framework::String& typeID) {
  const kindRow* row = rowOf(typeID);
  if (!row) return nullptr;
  const elementMaker& maker = makers()[row->makerSlot];
  // Calling an empty std::function would throw bad_function_call, hence the test.
  return maker ? maker() : nullptr;
}

elementPtr createElementWithCFDictionary(const CFDictionaryPtr& dictionary) {
  if (!dictionary) throw framework::NilObjectException("pageLayout.createElementWithCFDictionary no dictionary");
  // A "type" that is no text names no kind.
  const framework::Variant stored = CoreFoundation::Value(dictionary, "type", framework::String());
  const framework::String typeID = stored.isText() ? stored.stringValue() : framework::String();
  const kindRow* row = rowOf(typeID);
  if (!row) return nullptr;
  const elementMaker& maker = makers()[row->makerSlot];
  const elementPtr made = maker ? maker() : nullptr;
  if (!made) return nullptr;
  made->settings(dictionary);
  return made;
}

}  // namespace pageLayout
