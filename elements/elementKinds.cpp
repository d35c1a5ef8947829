#include "elements/elementKinds.h"

#include <memory>

#include "elements/testElement.h"
#include "model/elementFactory.h"

namespace pageLayout {

void registerElementKinds() {
  registerElementMaker("pageLayout.testElement", [] { return std::make_shared<testElement>(); });
}

}  // namespace pageLayout
