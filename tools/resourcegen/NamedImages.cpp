/*
 * Draws the program's small glyphs and printing diagrams from code and renders the application
 * icon from an SVG. A table pairs each image name with a size in points and a drawing function;
 * the functions know nothing of pixels, because one renderer sets the scale, runs them at single
 * and double size, and reduces template images to their alpha. The icon path goes through the SVG
 * rasteriser instead and fills both the resource folder and an icon theme tree. Folders are made
 * before anything is written into them, and failures throw std::runtime_error.
 */
#include "tools/resourcegen/NamedImages.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <vector>

#include "tools/resourcegen/Raster.h"

namespace resourcegen {

namespace {

using drawing = std::function<void(QPainter&)>;

// One named image: its size in points, whether it is a template (black,
// only its alpha varying) and its drawing in points.
struct namedImage {
  // Used as the file name without its suffix; render adds ".png" or "@2x.png".
  std::string name;
  double width;
  double height;
  bool isTemplate;
  // Called twice per image, once for each scale, always with a fresh painter, so it may count on
  // the default state: no brush, and source-over mode.
  drawing draw;
};

const QColor kInk(0, 0, 0);

// The round caps reach half the pen's width beyond a line's ends, so a 13-point line drawn with a
// 1.6 pen covers 14.6 points.
QPen inkPen(double width) { return QPen(kInk, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }

// Runs the drawing again for each scale instead of enlarging the small picture, so the larger one
// stays sharp: a 16-point glyph gives 16 and 32 pixels a side from the same coordinates.
void render(const namedImage& image, const std::string& folder) {
  for (int scale : {1, 2}) {
    QImage pixels(int(std::lround(image.width * scale)), int(std::lround(image.height * scale)),
                  QImage::Format_ARGB32_Premultiplied);
    pixels.fill(Qt::transparent);
    {
      // The inner block ends the painter before the pixels are edited and converted below; an
      // image must not be changed directly while a painter is active on it.
      QPainter painter(&pixels);
      painter.setRenderHint(QPainter::Antialiasing);
      painter.scale(scale, scale);
      image.draw(painter);
    }
    if (image.isTemplate) {
      // One colour: every pixel keeps only its coverage.
      for (int y = 0; y < pixels.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(pixels.scanLine(y));
        // Colour is thrown away and alpha kept. Zero colour reads the same in premultiplied and
        // plain form, so the direct write is valid in this format.
        for (int x = 0; x < pixels.width(); ++x) line[x] = qRgba(0, 0, 0, qAlpha(line[x]));
      }
    }
    const std::string suffix = scale == 1 ? ".png" : "@2x.png";
    writePNG(pixels.convertToFormat(QImage::Format_ARGB32), folder + "/" + image.name + suffix);
  }
}

// An arrow head at `tip` pointing along `angle` (degrees, 0 to the right,
// y downward).
void arrowHead(QPainter& p, QPointF tip, double angle, double size) {
  // The two rear corners lie `size` away from the tip, 0.5 radians (about 29 degrees) to either
  // side of the way back. With angle 0, size 4.5 and the tip at (8, 3) they fall at about (4.05,
  // 5.16) and (4.05, 0.84).
  const double r = angle * M_PI / 180;
  QPainterPath head;
  head.moveTo(tip);
  head.lineTo(tip - QPointF(std::cos(r - 0.5) * size, std::sin(r - 0.5) * size));
  head.lineTo(tip - QPointF(std::cos(r + 0.5) * size, std::sin(r + 0.5) * size));
  head.closeSubpath();
  p.fillPath(head, kInk);
}

// Four layers of the arrange glyphs: two sheets, the moved one solid, the
// other outlined, with an arrow telling the way.
drawing orderGlyph(bool movedOnTop, bool allTheWay) {
  return [=](QPainter& p) {
    // The sheets overlap in the square from 5.5 to 10.5, and it is this corner that shows which of
    // them is on top.
    const QRectF behind(1.5, 1.5, 9, 9), front(5.5, 5.5, 9, 9);
    const QRectF moved = movedOnTop ? front : behind;
    const QRectF other = movedOnTop ? behind : front;
    // The order of drawing carries the meaning. When the moved sheet is on top, its solid square
    // simply covers the corner of the outline drawn before it.
    if (movedOnTop) {
      p.setPen(inkPen(1.2));
      p.setBrush(Qt::NoBrush);
      p.drawRect(other);
      p.fillRect(moved, kInk);
    } else {
      p.fillRect(moved, kInk);
      p.setPen(Qt::NoPen);
      p.setBrush(Qt::white);
      // The front sheet must hide the solid one behind it, but a template keeps only alpha, so
      // white paint would still count as ink. Clear mode makes the area truly transparent instead.
      p.setCompositionMode(QPainter::CompositionMode_Clear);
      // The erased area is 1 point larger on each side than the sheet. The outline's pen reaches
      // 0.6 outward, which leaves a gap of 0.4 between it and the solid square.
      p.drawRect(other.adjusted(-1, -1, 1, 1));
      // Without this the outline below would be erased rather than drawn.
      p.setCompositionMode(QPainter::CompositionMode_SourceOver);
      p.setPen(inkPen(1.2));
      p.setBrush(Qt::NoBrush);
      p.drawRect(other);
    }
    // A short bar marks the move all the way: at the top right for the front, at the bottom left
    // for the back. Moves by one step have no bar.
    if (allTheWay) {
      p.setPen(inkPen(1.2));
      const double y = movedOnTop ? 1.0 : 15.0;
      p.drawLine(QPointF(movedOnTop ? 9 : 1, y), QPointF(movedOnTop ? 15 : 7, y));
    }
  };
}

drawing alignGlyph(int kind) {
  return [=](QPainter& p) {
    p.setPen(inkPen(1.6));
    const double widths[] = {13, 9, 13, 7};
    for (int i = 0; i < 4; ++i) {
      const double y = 3 + i * 3.4;
      const double w = kind == 3 ? 13 : widths[i];
      double x = 1.5;
      if (kind == 1) x = 8 - w / 2;
      if (kind == 2) x = 14.5 - w;
      p.drawLine(QPointF(x, y), QPointF(x + w, y));
    }
  };
}

// A three-quarter circle with its arrow: anti-clockwise for left.
drawing rotateGlyph(bool left) {
  return [=](QPainter& p) {
    p.setPen(inkPen(1.6));
    // The circle's top is at (8, 3), where both arcs start and where the arrow's tip sits. The
    // arcs run in opposite directions from there, so the open quarter is at the upper right for
    // left and at the upper left for right, and the arrow head fills part of it.
    const QRectF circle(2.5, 3, 11, 11);
    // Qt angles run anti-clockwise from three o'clock, in 1/16 degrees.
    if (left) {
      p.drawArc(circle, 90 * 16, 270 * 16);
      arrowHead(p, QPointF(8, 3), 180, 4.5);
    } else {
      p.drawArc(circle, 90 * 16, -270 * 16);
      arrowHead(p, QPointF(8, 3), 0, 4.5);
    }
  };
}

// Two triangles mirrored across a dashed axis.
drawing flipGlyph(bool horizontally) {
  return [=](QPainter& p) {
    p.save();
    // The figure is drawn once, for the upright axis, and turned for the other case: the point (x,
    // y) lands on (16 - y, x). The axis from (8, 1) to (8, 15) becomes a level line at y 8, and
    // the solid triangle moves to the upper half.
    if (!horizontally) {
      p.translate(16, 0);
      p.rotate(90);
    }
    QPainterPath solid, hollow;
    solid.moveTo(1, 13);
    solid.lineTo(6.5, 13);
    solid.lineTo(6.5, 3);
    solid.closeSubpath();
    hollow.moveTo(15, 13);
    hollow.lineTo(9.5, 13);
    hollow.lineTo(9.5, 3);
    hollow.closeSubpath();
    p.fillPath(solid, kInk);
    p.setPen(inkPen(1.1));
    p.drawPath(hollow);
    QPen dashed = inkPen(1);
    // Dash lengths count in pen widths, here 1 point. The round caps add half a point at each end
    // of a dash, so of the 1.5 gap about 0.5 stays visible.
    dashed.setDashPattern({1.5, 1.5});
    p.setPen(dashed);
    p.drawLine(QPointF(8, 1), QPointF(8, 15));
    p.restore();
  };
}

void printerGlyph(QPainter& p) {
  p.setPen(inkPen(1.5));
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRectF(5.5, 2, 9, 5));
  p.drawRoundedRect(QRectF(2, 7, 16, 7.5), 1.5, 1.5);
  p.fillRect(QRectF(5.5, 12, 9, 6.5), Qt::white);
  p.drawRect(QRectF(5.5, 12, 9, 6.5));
  p.drawLine(QPointF(7.5, 14.5), QPointF(12.5, 14.5));
  p.drawLine(QPointF(7.5, 16.5), QPointF(11, 16.5));
  p.setPen(Qt::NoPen);
  p.setBrush(kInk);
  p.drawEllipse(QPointF(15.2, 9.5), 0.9, 0.9);
}

// A thumb raised in a rounded square: the neutral "like" glyph.
void thumbGlyph(QPainter& p, double size, bool boxed) {
  // The shape is laid out on a 16-unit square and scaled to `size`, so 54 enlarges it 3.375 times.
  // Saving and restoring keeps that scale from adding to the one render has set.
  p.save();
  p.scale(size / 16, size / 16);
  QPainterPath thumb;
  thumb.moveTo(5.5, 7);
  thumb.lineTo(8, 2.5);
  thumb.cubicTo(9.5, 2.5, 10, 3.5, 9.5, 5.5);
  thumb.lineTo(9, 6.8);
  thumb.lineTo(12.5, 6.8);
  thumb.cubicTo(13.6, 6.8, 14, 7.8, 13.6, 8.6);
  thumb.lineTo(12.2, 12.8);
  thumb.cubicTo(12, 13.4, 11.5, 13.6, 11, 13.6);
  thumb.lineTo(5.5, 13.6);
  thumb.closeSubpath();
  QPainterPath cuff;
  cuff.addRoundedRect(QRectF(2.4, 7, 2.4, 6.6), 0.6, 0.6);
  if (boxed) {
    QPainterPath box;
    box.addRoundedRect(QRectF(0.5, 0.5, 15, 15), 3, 3);
    // In the box the thumb and cuff are cut out as transparent holes, since a template has no
    // second colour to show them in; without the box they are the ink themselves.
    p.fillPath(box.subtracted(thumb).subtracted(cuff), kInk);
  } else {
    p.fillPath(thumb, kInk);
    p.fillPath(cuff, kInk);
  }
  p.restore();
}

// A speech bubble holding three dots: the neutral "post" glyph.
void bubbleGlyph(QPainter& p, double size, bool boxed) {
  p.save();
  p.scale(size / 16, size / 16);
  QPainterPath bubble;
  bubble.addEllipse(QRectF(1.5, 2, 13, 9.5));
  QPainterPath tail;
  tail.moveTo(4, 9);
  tail.lineTo(2.5, 14.5);
  tail.lineTo(8, 10.5);
  tail.closeSubpath();
  // Uniting oval and tail avoids a hole where they overlap, which odd-even filling of one combined
  // path would leave.
  bubble = bubble.united(tail);
  QPainterPath dots;
  for (double x : {5.0, 8.0, 11.0}) dots.addEllipse(QPointF(x, 6.8), 1, 1);
  if (boxed) {
    QPainterPath box;
    box.addRoundedRect(QRectF(0.5, 0.5, 15, 15), 3, 3);
    // The boxed form cuts the bubble out and puts the dots back as ink; the plain form below is
    // the reverse, an inked bubble with the dots as holes.
    p.fillPath(box.subtracted(bubble).united(dots), kInk);
  } else {
    p.fillPath(bubble.subtracted(dots), kInk);
  }
  p.restore();
}

// A box with a downward arrow: a download site.
void downloadGlyph(QPainter& p) {
  p.setPen(inkPen(1.5));
  p.setBrush(Qt::NoBrush);
  QPainterPath tray;
  tray.moveTo(2, 10);
  tray.lineTo(2, 14);
  tray.lineTo(14, 14);
  tray.lineTo(14, 10);
  p.drawPath(tray);
  p.drawLine(QPointF(8, 2), QPointF(8, 9.5));
  // The head reaches back to about y 7.5, so it covers the end of the shaft at 9.5 and the two
  // join without a gap. Its tip stops above the tray's floor at 14.
  arrowHead(p, QPointF(8, 11.5), 90, 4.5);
}

// The three steps of turning the printed sheet for its second side, each a
// sheet in a printer's tray with an arrow; `turnAround` shows the sheet
// turned end over end (a front loader) rather than flipped over.
drawing loaderSteps(bool topLoader, double height) {
  // `topLoader` picks between an upright sheet that is flipped and a flat one that is turned by
  // 180 degrees. The height is captured by value and must match the one in the image's table
  // entry, as everything is placed from the bottom edge by it.
  return [=](QPainter& p) {
    const QColor paper(255, 255, 255), edge(70, 80, 95), printed(120, 170, 220), arrow(200, 70, 60);
    QFont font("DejaVu Sans");
    font.setPixelSize(13);
    p.setFont(font);
    // Three equal panels of about 186.7 points share the width of 560, the same number the table
    // gives for these images; the two have to change together.
    const double panel = 560.0 / 3;
    const char* captions[3] = {"1. Take the sheet out", topLoader ? "2. Flip it over" : "2. Turn it 180\xC2\xB0",
                               "3. Put it back"};
    for (int step = 0; step < 3; ++step) {
      // The state is saved and restored for every panel, so the shifts do not add up: the third
      // starts at 2 * panel.
      p.save();
      p.translate(step * panel, 0);
      // The printer.
      p.setPen(QPen(edge, 2));
      p.setBrush(QColor(225, 229, 235));
      const QRectF body(25, height - 75, panel - 50, 45);
      p.drawRoundedRect(body, 6, 6);
      // The sheet.
      QRectF sheet = topLoader ? QRectF(60, 22, panel - 120, height - 95) : QRectF(40, height - 95, panel - 80, 22);
      if (step == 0) sheet.translate(topLoader ? 0 : 0, topLoader ? -14 : -12);
      p.setBrush(paper);
      p.drawRect(sheet);
      // The printed block covers part of the upper half in the first two steps. The third shows
      // the sheet without it, with the blank side in view.
      if (step < 2) {
        p.setPen(Qt::NoPen);
        p.setBrush(printed);
        p.drawRect(sheet.adjusted(8, 6, -8, -sheet.height() / 2));
      }
      p.setPen(QPen(arrow, 3, Qt::SolidLine, Qt::RoundCap));
      p.setBrush(arrow);
      const QPointF c(panel / 2, topLoader ? 40 : height - 110);
      if (step == 0 || step == 2) {
        // -1 points the arrow up, out of the printer, and 1 points it down, back in. For the top
        // loader's first step the line runs from y 54 up to 26 and the head's tip lies at 20.
        const double dir = step == 0 ? -1 : 1;
        const QPointF from = c - QPointF(0, dir * 14), to = c + QPointF(0, dir * 14);
        p.drawLine(from, to);
        QPainterPath head;
        head.moveTo(to + QPointF(0, dir * 6));
        head.lineTo(to + QPointF(-6, -dir * 2));
        head.lineTo(to + QPointF(6, -dir * 2));
        head.closeSubpath();
        p.fillPath(head, arrow);
      } else {
        p.setBrush(Qt::NoBrush);
        // The arc starts at 20 degrees and runs 300 anti-clockwise, leaving its gap on the right;
        // the head sits by the arc's starting end.
        p.drawArc(QRectF(c.x() - 22, c.y() - 12, 44, 24), 20 * 16, 300 * 16);
        QPainterPath head;
        const QPointF tip(c.x() + 20, c.y() - 8);
        head.moveTo(tip + QPointF(2, 7));
        head.lineTo(tip + QPointF(-6, -2));
        head.lineTo(tip + QPointF(6, -4));
        head.closeSubpath();
        p.fillPath(head, arrow);
      }
      p.setPen(edge);
      p.drawText(QRectF(0, height - 26, panel, 22), Qt::AlignCenter, captions[step]);
      p.restore();
    }
  };
}

// The two loader pictures are not templates, because their colours tell paper, print and arrow
// apart. Where a glyph takes a size of its own, such as 54, it repeats the entry's width and
// height and must stay equal to them.
std::vector<namedImage> namedImages(const std::string& downloadSiteName) {
  return {
      {"TB_Print_Fullscreen", 20, 20, true, printerGlyph},
      {"cmd_OrderBack", 16, 16, true, orderGlyph(false, true)},
      {"cmd_OrderBackward", 16, 16, true, orderGlyph(false, false)},
      {"cmd_OrderForward", 16, 16, true, orderGlyph(true, false)},
      {"cmd_OrderFront", 16, 16, true, orderGlyph(true, true)},
      {"alignLeft", 16, 16, true, alignGlyph(0)},
      {"alignCenter", 16, 16, true, alignGlyph(1)},
      {"alignRight", 16, 16, true, alignGlyph(2)},
      {"alignJustified", 16, 16, true, alignGlyph(3)},
      {"rotateLeft", 16, 16, true, rotateGlyph(true)},
      {"rotateRight", 16, 16, true, rotateGlyph(false)},
      {"flipHorizontally", 16, 16, true, flipGlyph(true)},
      {"flipVertically", 16, 16, true, flipGlyph(false)},
      {"topLoader", 560, 163, false, loaderSteps(true, 163)},
      {"frontLoader", 560, 156, false, loaderSteps(false, 156)},
      {"fb-logo-large", 54, 54, true, [](QPainter& p) { thumbGlyph(p, 54, true); }},
      {"twitter-logo-large", 64, 64, true, [](QPainter& p) { bubbleGlyph(p, 64, true); }},
      {"FacebookLikeButton", 16, 16, true, [](QPainter& p) { thumbGlyph(p, 16, false); }},
      {"twitterTemplate16", 16, 16, true, [](QPainter& p) { bubbleGlyph(p, 16, false); }},
      {downloadSiteName, 16, 16, true, downloadGlyph},
  };
}

void makeFolder(const std::string& path) {
  if (!QDir().mkpath(QString::fromStdString(path))) throw std::runtime_error("cannot make the folder " + path);
}

}  // namespace

void writeNamedImages(const std::string& resources, const std::string& downloadSiteName) {
  const std::string folder = resources + "/images";
  makeFolder(folder);
  for (const namedImage& image : namedImages(downloadSiteName)) render(image, folder);
}

void writeApplicationIcon(const std::string& svgPath, const std::string& resources, const std::string& iconsRoot,
                          const std::string& bundleIdentifier) {
  makeFolder(resources + "/images");
  writePNG(rasteriseSVG(svgPath, 32), resources + "/images/NSApplicationIcon.png");
  writePNG(rasteriseSVG(svgPath, 64), resources + "/images/NSApplicationIcon@2x.png");
  writePNG(rasteriseSVG(svgPath, 512), resources + "/App.png");
  // The order matters: the first name is the application's icon and goes to "apps", while the rest
  // go to "mimetypes". A further file type belongs after the first.
  const std::vector<std::string> names = {bundleIdentifier, "application-x-merrowick-cards",
                                          "application-x-merrowick-cardsu"};
  for (int size : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
    // Rasterised once per size and then saved under each name, so nine sizes and three names give
    // 27 files from nine renderings.
    const QImage pixels = rasteriseSVG(svgPath, size);
    for (size_t i = 0; i < names.size(); ++i) {
      const std::string folder =
          iconsRoot + "/" + std::to_string(size) + "x" + std::to_string(size) + (i == 0 ? "/apps" : "/mimetypes");
      makeFolder(folder);
      writePNG(pixels, folder + "/" + names[i] + ".png");
    }
  }
  for (size_t i = 0; i < names.size(); ++i) {
    const std::string folder = iconsRoot + "/scalable" + (i == 0 ? "/apps" : "/mimetypes");
    makeFolder(folder);
    const QString target = QString::fromStdString(folder + "/" + names[i] + ".svg");
    // QFile::copy refuses to replace a file, so the one from an earlier run is removed first. A
    // failed removal shows up as a failed copy.
    QFile::remove(target);
    if (!QFile::copy(QString::fromStdString(svgPath), target))
      throw std::runtime_error("cannot copy the icon to " + target.toStdString());
  }
}

}  // namespace resourcegen
