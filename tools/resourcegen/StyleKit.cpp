/*
 * Builds one card document element by element for the style designs. Each placing method makes one
 * of the program's elements, sizes it with rectOf from fractions of the page, sets its look and
 * hands it to the page through add. Text sizes and outline widths go through scaled, so a design
 * keeps its proportions on a page of another width. An unknown shape, a malformed colour or an
 * image missing from the library raises std::runtime_error before the element reaches the page.
 */
#include "tools/resourcegen/StyleKit.h"

#include <stdexcept>

#include "elements/flexibleStar.h"
#include "elements/heartElement.h"
#include "elements/ovalCaption.h"
#include "elements/ovalPiece.h"
#include "elements/roundRectangleElement.h"
#include "elements/sealPiece.h"
#include "elements/squarePiece.h"
#include "elements/textElement.h"
#include "elements/thoughtCaption.h"
#include "images/graphicElement.h"
#include "images/imageManagement.h"
#include "images/photoElement.h"
#include "model/borderSetter.h"
#include "model/fillSetter.h"
#include "model/page.h"

namespace resourcegen {

CGColorPtr colour(const std::string& hex) {
  // The length is tested first, so an empty string is refused before its first character is looked
  // at.
  if ((hex.size() != 7 && hex.size() != 9) || hex[0] != '#') throw std::runtime_error("not a colour: " + hex);
  // Two hex digits make one channel: "#ff8000" gives 1.0, about 0.502 and 0.0, with alpha 1.0
  // because there is no fourth pair.
  auto part = [&](size_t at) { return float(std::stoi(hex.substr(at, 2), nullptr, 16)) / 255.0f; };
  return CGColor::RGB(part(1), part(3), part(5), hex.size() == 9 ? part(7) : 1.0f);
}

// The type and orientation are written into the new document's own setup, which is then handed
// back through setCardSetup. This comes before any placing, since rectOf and scaled read the page
// size.
cardBuilder::cardBuilder(cardSetup::cardTypeOption type, cardSetup::orientationOption orientation) {
  card_ = std::make_shared<pageLayout::cardDocument>();
  card_->CreateNew();
  card_->setup->cardType = type;
  card_->setup->cardOrientation = orientation;
  card_->setCardSetup(card_->setup);
}

// On a page 306 wide and 400 high, the box {0.1, 0.5, 0.8, 0.25} becomes x 30.6, y 200, width
// 244.8 and height 100.
CoreGraphics::rect cardBuilder::rectOf(box where) const {
  const auto& size = card_->pageSize();
  return CoreGraphics::makeRect(float(where.x * size->width), float(where.y * size->height),
                                float(where.width * size->width), float(where.height * size->height));
}

// Only the page width counts: on a page 612 points wide, 18 points become 36, whatever the height.
float cardBuilder::scaled(float points) const { return points * card_->pageSize()->width / 306.0f; }

// A page number outside the card raises std::out_of_range from at(); a negative one turns into a
// huge size_t and raises too.
void cardBuilder::add(int page, const pageLayout::elementPtr& e) { card_->pages.at(size_t(page))->addElement(e); }

void cardBuilder::background(int page, const std::string& top, const std::string& bottom) {
  auto e = std::make_shared<pageLayout::squarePiece>();
  e->setSizeFromRect(rectOf({0, 0, 1, 1}));
  e->fill->fillColor(colour(bottom));
  e->fill->secondFillColor(colour(top));
  // The two strings are compared as text, so the same colour written in different letter case
  // still takes the gradient style.
  e->fill->style = top == bottom ? 0 : 1;
  e->fill->gradientDirection = 90;
  e->border->width = 0;
  add(page, e);
}

namespace {

// A template, so that plain text boxes and balloons share one set of calls. The size arrives
// already scaled to the page; look.size is not read here.
template <class Kind>
void styleText(Kind& e, const std::string& words, const textLook& look, float size) {
  e.Text(framework::String(words));
  e.Font(framework::String(look.font));
  e.Size(size);
  e.fillColor(colour(look.colour));
  e.alignment(look.alignment);
}

}  // namespace

void cardBuilder::text(int page, box where, const std::string& words, const textLook& look) {
  auto e = std::make_shared<pageLayout::textElement>();
  e->setSizeFromRect(rectOf(where));
  styleText(*e, words, look, scaled(look.size));
  add(page, e);
}

void cardBuilder::balloon(int page, box where, const std::string& words, const textLook& look, const std::string& fill,
                          bool thought, float tailAngle) {
  std::shared_ptr<pageLayout::textCaptionElement> e;
  if (thought)
    e = std::make_shared<pageLayout::thoughtCaption>();
  else
    e = std::make_shared<pageLayout::ovalCaption>();
  e->setSizeFromRect(rectOf(where));
  styleText(*e, words, look, scaled(look.size));
  e->fill->fillColor(colour(fill));
  e->border->borderColor = colour("#5a5a66");
  e->border->width = scaled(1.5f);
  const auto r = rectOf(where);
  // The tail length follows the longer side of the box: a balloon of 200 by 80 gets a tail of 150.
  e->setTail(std::max(r.width, r.height) * 0.75f, tailAngle);
  add(page, e);
}

std::shared_ptr<pageLayout::simpleShape> cardBuilder::shape(int page, const std::string& kind, box where,
                                                            const std::string& fill, const std::string& line,
                                                            double lineWidth, float rotation) {
  std::shared_ptr<pageLayout::simpleShape> e;
  if (kind == "heart")
    e = std::make_shared<pageLayout::heartElement>();
  else if (kind == "star")
    e = std::make_shared<pageLayout::flexibleStar>();
  else if (kind == "oval")
    e = std::make_shared<pageLayout::ovalPiece>();
  else if (kind == "roundRect")
    e = std::make_shared<pageLayout::roundRectangleElement>();
  else if (kind == "seal")
    e = std::make_shared<pageLayout::sealPiece>();
  else if (kind == "square")
    e = std::make_shared<pageLayout::squarePiece>();
  else
    throw std::runtime_error("unknown shape " + kind);
  e->setSizeFromRect(rectOf(where));
  e->fill->fillColor(colour(fill));
  // The empty string has to be caught here, because colour would raise on it.
  if (line.empty()) {
    e->border->width = 0;
  } else {
    e->border->borderColor = colour(line);
    e->border->width = scaled(float(lineWidth));
  }
  if (rotation != 0) e->rotation(rotation);
  add(page, e);
  // This is the element already handed to the page, not a copy of it.
  return e;
}

namespace {

// An image that is found but lies in another location than the library is refused like one that is
// not found, so a design can use library images only.
imageManagement::imageRefPtr libraryImage(const std::string& uuid) {
  const auto reference = imageManagement::getImageByUUID(framework::String(uuid));
  if (!reference || reference->location != framework::String("library"))
    throw std::runtime_error("no library image has the identifier " + uuid);
  return reference;
}

}  // namespace

void cardBuilder::clipArt(int page, box where, const std::string& uuid, float rotation) {
  auto e = std::make_shared<pageLayout::graphicElement>();
  e->setSizeFromRect(rectOf(where));
  e->image = libraryImage(uuid);
  // The use of the image is counted by an explicit retain, besides the shared pointer the element
  // holds.
  e->image->retain();
  if (rotation != 0) e->rotation(rotation);
  add(page, e);
}

void cardBuilder::photoHolder(int page, box where, const std::string& frameUUID) {
  auto e = std::make_shared<pageLayout::photoElement>();
  e->setSizeFromRect(rectOf(where));
  // Only a named frame is looked up: an unknown one raises, while a holder without one is added
  // unframed.
  if (!frameUUID.empty()) {
    e->frame = libraryImage(frameUUID);
    e->frame->retain();
  }
  add(page, e);
}

}  // namespace resourcegen
