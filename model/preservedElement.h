#pragma once
// The stand-in for an element whose kind has no class registered yet: it
// keeps the dictionary it was loaded from, so that a card holding such an
// element saves back without losing it. It draws nothing, is never hit and
// is not rescaled.
//
// The element factory makes it from a dictionary only: a new element of
// such a kind, saved with its "type" alone, would not load once its class
// exists.
#include <string>

#include "bridge/cf/CFDictionary.h"
#include "model/element.h"
#include "platform/framework/String.h"

namespace pageLayout {

class preservedElement : public element {
 public:
  explicit preservedElement(framework::String typeID);

  // The type identifier it stands for.
  const framework::String& typeID() const { return mtypeID; }

  void Draw(const CoreGraphics::contextPtr& context, paintAttributes& attributes) override;
  // Always 0: the element is never found under a point.
  int32_t hitPoint(const CoreGraphics::pointPtr& point, bool checkContent) override;
  // Logs "pageLayout.preservedElement.adjustElementSize kept <type>
  // unscaled" and changes nothing.
  void adjustElementSize(const CoreGraphics::sizePtr& factor) override;

  std::string className() const override { return "pageLayout.preservedElement"; }

 protected:
  // A new deep copy of the kept dictionary, every value's type kept; the
  // base then writes the identifier under "_objectID".
  CFDictionaryPtr getSettings() override;
  // Keeps a deep copy of the dictionary, every value's type kept.
  void setSettings(const CFDictionaryPtr& d) override;

 private:
  framework::String mtypeID;
  CFDictionaryPtr mkept;
};

}  // namespace pageLayout
