/*
 * Fetches the title under a fixed key, in the language the caller names.
 */
#include "elements/textElement.h"

#include "platform/framework/Localized.h"

namespace pageLayout {

framework::String textElement::Title(const std::string& language) {
  return framework::Localized::lookup("textElement.Title", "Text Box", language);
}

}  // namespace pageLayout
