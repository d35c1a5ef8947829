#include "elements/elementKinds.h"

#include <memory>

#include "elements/ovalCaption.h"
#include "elements/rectangleCaption.h"
#include "elements/testElement.h"
#include "elements/textElement.h"
#include "elements/thoughtCaption.h"
#include "model/elementFactory.h"

namespace pageLayout {

void registerElementKinds() {
  registerElementMaker("pageLayout.testElement", [] { return std::make_shared<testElement>(); });
  registerElementMaker("pageLayout.textElement", [] { return std::make_shared<textElement>(); });
  registerElementMaker("pageLayout.ovalCaption", [] { return std::make_shared<ovalCaption>(); });
  registerElementMaker("pageLayout.rectangleCaption", [] { return std::make_shared<rectangleCaption>(); });
  registerElementMaker("pageLayout.thoughtCaption", [] { return std::make_shared<thoughtCaption>(); });
}

}  // namespace pageLayout
