#pragma once
// The framework's graphics object: it draws through a Core Graphics context
// (y-up base), which its handle of type 5 gives. A picture's graphics object
// draws into the picture's pixels for as long as it lives; a canvas's
// (Canvas.h) draws through the painter of one paint event and gives up its
// context when the event ends.
#include <QFont>
#include <QImage>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/coregraphics/CGContext.h"
#include "platform/framework/Color.h"
#include "platform/framework/Object.h"

class QPainter;

namespace framework::ui {

class Graphics : public Object {
 public:
  // The framework's handle types of a graphics object.
  enum HandleType : int32_t {
    HandleTypeCGContextRef = 5,
  };

  explicit Graphics(std::shared_ptr<QImage> image);
  // On an active painter whose surface is width × height points.
  Graphics(QPainter* painter, int32_t width, int32_t height);
  // On a context another owner keeps (retained here, released at
  // endDrawing without ending its use of its painter): a printed page's.
  Graphics(coregraphics::CGContextRef context, int32_t width, int32_t height);
  ~Graphics() override;
  Graphics(const Graphics&) = delete;
  Graphics& operator=(const Graphics&) = delete;
  std::string className() const override { return "Graphics"; }

  // Type 5: the Core Graphics context, not retained for the caller (it
  // lives as long as this object, or until endDrawing). Other types, and
  // type 5 after endDrawing: nil.
  void* handle(int32_t type) const;
  coregraphics::CGContextRef context() const { return context_; }
  int32_t width() const { return width_; }
  int32_t height() const { return height_; }

  // Gives up the context (the end of a paint event). A context that a
  // caller still holds then draws nothing.
  void endDrawing();

  // The text's font by name ("System", the default, "SmallSystem" or a
  // family), size in points (0: the font's own size), as TextFont.h reads
  // them, and weight.
  const std::string& textFont() const { return textFont_; }
  void setTextFont(const std::string& name);
  double textSize() const { return textSize_; }
  void setTextSize(double size);
  bool bold() const { return bold_; }
  void setBold(bool bold);
  // Draws text in a control's own font (a list's cells in the list's) until
  // the text font or size is set again; the weight stays as set.
  void useControlFont(const QFont& font);
  // The advance width of the text in the text font, in points.
  double stringWidth(const std::string& text) const;
  // One line's height of the text font and its ascent above the baseline.
  int32_t textHeight() const;
  int32_t textAscent() const;

  // The colour of lines, fills and text; opaque black at first. Drawing is
  // in the framework's top-left coordinates (y down from the top edge), and
  // draws nothing once the context was given up.
  Color foreColor() const { return foreColor_; }
  void setForeColor(Color color) { foreColor_ = color; }
  // A line one point wide through the pixels of its two end points, both
  // included.
  void drawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
  // Fills the rectangle with the fore colour.
  void fillRect(double x, double y, double width, double height);
  // Fills the rectangle with rounded corners, each an arc of an ellipse
  // arcWidth × arcHeight, with the fore colour.
  void fillRoundRect(double x, double y, double width, double height, double arcWidth, double arcHeight);
  // Draws the UTF-8 text with its first baseline at y. A wrap width above 0
  // breaks the text into lines no wider (at spaces; a word wider than the
  // width at any character), each a text height below the last; 0 draws one
  // line.
  void drawString(const std::string& text, double x, double y, double wrapWidth = 0);

 private:
  void applyTextFont();

  std::shared_ptr<QImage> image_;
  coregraphics::CGContextRef context_;
  int32_t width_;
  int32_t height_;
  bool borrowed_ = false;
  std::string textFont_ = "System";
  double textSize_ = 0;
  bool bold_ = false;
  QFont font_;
  Color foreColor_;
};

using GraphicsPtr = std::shared_ptr<Graphics>;

}  // namespace framework::ui
