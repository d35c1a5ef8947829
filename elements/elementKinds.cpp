/*
 * Links the identifiers of the element kinds to functions that create them, through the element
 * factory. Code that has just an identifier, such as a drop from the add panel, can then get an
 * element of the right class without knowing that class.
 */
#include "elements/elementKinds.h"

#include <memory>

#include "elements/flexibleStar.h"
#include "elements/heartElement.h"
#include "elements/lineElement.h"
#include "elements/ovalCaption.h"
#include "elements/ovalPiece.h"
#include "elements/rectangleCaption.h"
#include "elements/roundRectangleElement.h"
#include "elements/sealPiece.h"
#include "elements/squarePiece.h"
#include "elements/testElement.h"
#include "elements/textElement.h"
#include "elements/thoughtCaption.h"
#include "elements/trianglePiece.h"
#include "model/elementFactory.h"

namespace pageLayout {

namespace {

// Gives a maker that returns a fresh, default-constructed element at each call, so elements do not
// share state through it. Kind must convert to the factory's element pointer.
template <class Kind>
elementMaker makerOf() {
  return [] { return std::make_shared<Kind>(); };
}

}  // namespace

void registerElementKinds() {
  registerElementMaker("pageLayout.testElement", makerOf<testElement>());
  registerElementMaker("pageLayout.textElement", makerOf<textElement>());
  registerElementMaker("pageLayout.ovalCaption", makerOf<ovalCaption>());
  registerElementMaker("pageLayout.rectangleCaption", makerOf<rectangleCaption>());
  registerElementMaker("pageLayout.thoughtCaption", makerOf<thoughtCaption>());
  registerElementMaker("pageLayout.squarePiece", makerOf<squarePiece>());
  registerElementMaker("pageLayout.ovalPiece", makerOf<ovalPiece>());
  registerElementMaker("pageLayout.trianglePiece", makerOf<trianglePiece>());
  registerElementMaker("pageLayout.roundRectangleElement", makerOf<roundRectangleElement>());
  // The identifiers are plain strings, not derived from the class names: this one has a capital H,
  // the class does not. Renaming a class must leave its string alone.
  registerElementMaker("pageLayout.HeartElement", makerOf<heartElement>());
  registerElementMaker("pageLayout.lineElement", makerOf<lineElement>());
  registerElementMaker("pageLayout.sealPiece", makerOf<sealPiece>());
  // "pageLayout.starElement" shares this maker: old stars load as
  // flexible stars and save under the new identifier.
  registerElementMaker("pageLayout.flexibleStar", makerOf<flexibleStar>());
}

}  // namespace pageLayout
