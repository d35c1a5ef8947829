#pragma once
// The base of every object of the card model that is saved with a card or a
// style. It gives each object
// - an identifier, objectID, by which the undo history and the document's
//   element lookup name it;
// - its saved dictionary: settings() builds it, settings(d) loads from it,
//   and the identifier travels under "_objectID";
// - named property access (valueGet, valueSet), cloning and defaults.
//
// The operations below are fixed: subclasses take part only through the
// protected events, whose defaults do nothing and give nil (false for
// setValue). The base catches nothing: an exception from an event or from
// the property-list bridge reaches the caller, and whatever the event had
// changed stays changed.
#include <cstdint>
#include <functional>
#include <string>

#include "bridge/cf/CFDictionary.h"
#include "platform/framework/Object.h"
#include "platform/framework/String.h"
#include "platform/framework/Variant.h"

class serializableObject : public framework::Object {
 public:
  // Identifiers are drawn from 0 to kIdentifierCount - 1 (255³ values).
  static constexpr int32_t kIdentifierCount = 16581375;
  // How often recreateID(isTaken) draws before it gives up.
  static constexpr int32_t kMaximumDraws = 1000000;

  // Draws a random identifier.
  serializableObject();
  ~serializableObject() override = default;

  // Signed 32-bit. A loaded object keeps the saved value as it was stored,
  // even outside the range new identifiers are drawn from.
  int32_t objectID = 0;

  // Raises setDefaultProperties.
  void setDefaults();
  // Raises makeClone; nil when it is not implemented.
  framework::Variant Clone();
  // Raises getValue; nil when it is not implemented.
  framework::Variant valueGet(const framework::String& name);
  // Raises setValue; its answer is not used.
  void valueSet(const framework::String& name, const framework::Variant& value);
  // A new identifier: the whole part of r × 16581375.0 for the framework's
  // random number r, 0 <= r < 1.
  void recreateID();
  // The same, drawn again while isTaken answers true, so that callers who
  // know the identifiers in use (a card's objects) keep them unique. After
  // kMaximumDraws rejected draws it raises RuntimeException and keeps the
  // old identifier.
  void recreateID(const std::function<bool(int32_t)>& isTaken);

  // The saved dictionary: getSettings's dictionary with objectID stored
  // under "_objectID" (as a 32-bit integer, replacing whatever the event put
  // there), or nil when getSettings gives none; then nothing is written.
  CFDictionaryPtr settings();
  // Loads from d. Nil raises setDefaults only and keeps the identifier.
  // Otherwise "_objectID", when present, replaces objectID (converted by the
  // framework's variant-to-integer rule) before setSettings(d) is raised.
  void settings(const CFDictionaryPtr& d);

  std::string className() const override { return "serializableObject"; }

 protected:
  // For classes whose new objects have identifier 0 until they are loaded
  // (the page, the card setup): serializableObject(noIdentifier).
  struct NoIdentifier {
    explicit NoIdentifier() = default;
  };
  static constexpr NoIdentifier noIdentifier{};
  explicit serializableObject(NoIdentifier) {}

  // The events, in their declaration order.
  virtual void setDefaultProperties() {}
  virtual CFDictionaryPtr getSettings() { return nullptr; }
  virtual void setSettings(const CFDictionaryPtr& d) { (void)d; }
  virtual framework::Variant getValue(const framework::String& name) {
    (void)name;
    return {};
  }
  virtual bool setValue(const framework::String& name, const framework::Variant& value) {
    (void)name;
    (void)value;
    return false;
  }
  virtual framework::Variant makeClone() { return {}; }
};

using serializableObjectPtr = std::shared_ptr<serializableObject>;
