#pragma once
// What the style designs are written with: a new card of a type and
// orientation, and its elements placed by fractions of the page, made
// through the program's own element classes.
#include <memory>
#include <string>

#include "elements/simpleShape.h"
#include "graphics/CGColor.h"
#include "model/cardDocument.h"
#include "model/cardSetup.h"
#include "model/element.h"

namespace resourcegen {

// A colour from "#rrggbb" (opaque) or "#rrggbbaa".
CGColorPtr colour(const std::string& hex);

// Where and how large, as fractions of the page's width and height.
struct box {
  double x, y, width, height;
};

// The faces the styles name, by PostScript name.
namespace face {
inline const char* const script = "DancingScript";
inline const char* const scriptBold = "DancingScript-Bold";
inline const char* const brush = "KaushanScript-Regular";
inline const char* const lobster = "LobsterTwo";
inline const char* const lobsterBold = "LobsterTwo-Bold";
inline const char* const lobsterItalic = "LobsterTwo-Italic";
inline const char* const garamond = "EBGaramond12-Regular";
inline const char* const garamondItalic = "EBGaramond12-Italic";
inline const char* const sketch = "CabinSketch-Bold";
inline const char* const leckerli = "LeckerliOne-Regular";
inline const char* const comic = "Noteworthy-Bold";
}  // namespace face

// Text look: face, size in points on a card 306 points wide (scaled with
// the page), colour and alignment (1 left, 2 centre, 3 right).
struct textLook {
  std::string font;
  float size;
  std::string colour;
  int32_t alignment = 2;
};

class cardBuilder {
 public:
  cardBuilder(cardSetup::cardTypeOption type, cardSetup::orientationOption orientation);

  pageLayout::cardDocumentPtr card() const { return card_; }

  // A full-page background: one colour, or a gradient from `top` to
  // `bottom` when they differ.
  void background(int page, const std::string& top, const std::string& bottom);
  // A plain text box.
  void text(int page, box where, const std::string& words, const textLook& look);
  // A speech (thought when `thought`) balloon with its tail towards the
  // direction in degrees.
  void balloon(int page, box where, const std::string& words, const textLook& look, const std::string& fill,
               bool thought, float tailAngle);
  // A shape: "heart", "star", "oval", "roundRect", "seal", "square";
  // `line` empty for no outline. Answers the shape made.
  std::shared_ptr<pageLayout::simpleShape> shape(int page, const std::string& kind, box where, const std::string& fill,
                                                 const std::string& line, double lineWidth = 2, float rotation = 0);
  // Library clip-art by identifier, fitted to the box.
  void clipArt(int page, box where, const std::string& uuid, float rotation = 0);
  // An empty photo holder, framed by the library frame (none for "").
  void photoHolder(int page, box where, const std::string& frameUUID);

 private:
  CoreGraphics::rect rectOf(box where) const;
  float scaled(float points) const;
  void add(int page, const pageLayout::elementPtr& e);

  pageLayout::cardDocumentPtr card_;
};

}  // namespace resourcegen
