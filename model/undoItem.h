#pragma once
// One record of a card's undo history: the kind of action (action), the
// object it acts on (objectRef), the value the next step in its pending
// direction needs (Value), the changed property's key (propertyName) and
// the name the Edit menu shows (caption).
//
// Kinds of record, by action:
//   "objectAdd"                        an element was added; Value nil
//   "objectRemove"                     an element was removed; Value its
//                                      index in its page (0 = bottom)
//   "objectMoveThroughStack"           an element changed its place in the
//                                      stacking order; Value its index
//                                      before the move
//   "objectChangeProperty"             a property changed; Value the
//                                      property's value before the change
//   "cardDocumentWindow.editCardSetup" the page setup changed; no object,
//                                      Value the setup's settings before
//   "cardDocument.style.change"        no object, Value the card's settings
//
// A new record has empty texts, a nil Value and no object. The fields are
// public: the undo engine, the coalescing of property edits, the property
// inspector and the main window read and write them directly. Main thread
// only.
#include <memory>

#include "bridge/cf/CFDictionary.h"
#include "model/serializableObject.h"
#include "platform/framework/String.h"
#include "platform/framework/Variant.h"

class undoItem;
using undoItemPtr = std::shared_ptr<undoItem>;

class undoItem {
 public:
  // The kinds of record, by action (compared ignoring case).
  static constexpr const char* kObjectAdd = "objectAdd";
  static constexpr const char* kObjectRemove = "objectRemove";
  static constexpr const char* kObjectMove = "objectMoveThroughStack";
  static constexpr const char* kObjectChangeProperty = "objectChangeProperty";
  static constexpr const char* kEditCardSetup = "cardDocumentWindow.editCardSetup";
  static constexpr const char* kStyleChange = "cardDocument.style.change";

  // The record's identifier text: saved and loaded unchanged, never
  // assigned by the program.
  framework::String ID;
  framework::String caption;
  framework::Variant Value;
  framework::String propertyName;
  // Held strongly: an element taken out of its page lives on for its
  // records.
  serializableObjectPtr objectRef;
  framework::String action;

  // The saved form: "action", "caption", "ID" and "propertyName" always;
  // then, when Value is not nil, its kind under "valueType" (where the kind
  // has one) and the value under "value":
  //   CoreGraphics.point          "CGPoint", the point's array form
  //   image reference             "imageManagement.imageRef", its UUID
  //   CFArray, CFDictionary       "CFArray", "CFDictionary", the object
  //   NSColor, CGColor            "NSColor", the colour's stored text
  //   anything else               no type, the value through the
  //                               property-list bridge
  // and the objectID of objectRef under "objectRef" (32-bit) when there is
  // one. The object itself is not saved here. The kinds are tested in that
  // order; a value the bridge cannot store raises NilObjectException.
  CFDictionaryPtr settings() const;

  // Loads action, caption, ID and propertyName (a missing key keeps the
  // field) and Value by "valueType", compared ignoring case: "CGPoint" a new
  // point (a value that is no array raises TypeMismatchException), the
  // image reference of that UUID in the image library (nil when none),
  // "CFArray" and "CFDictionary" the stored object, "NSColor" a CGColor (a
  // text that is no colour raises the colour reader's error); any other
  // type keeps Value. Without "valueType", "value" through the bridge, a
  // missing one keeping Value. "objectRef" is not read: the caller binds
  // the object. Nothing is caught; fields read before an error keep their
  // new values. A nil dictionary raises NilObjectException.
  void settings(const CFDictionaryPtr& d);
};
