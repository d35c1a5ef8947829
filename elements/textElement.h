#pragma once
// The plain text box, made from the type identifier
// "pageLayout.textElement": a text element without background.
#include <string>

#include "elements/textCoreElement.h"

namespace pageLayout {

class textElement : public textCoreElement {
 public:
  // The localised title, "Text Box" in English (key "textElement.Title");
  // an empty language means the user's.
  static framework::String Title(const std::string& language = {});

  std::string className() const override { return "pageLayout.textElement"; }

 protected:
  framework::String getTypeID() override { return "pageLayout.textElement"; }
  framework::String getTitle() override { return Title(); }
};

}  // namespace pageLayout
