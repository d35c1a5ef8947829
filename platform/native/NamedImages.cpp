/*
 * Supplies shared images by name, from PNG files in the resources folder or else from drawings
 * made in code. namedImage looks in the shared map, then tries resourceImage, then authoredImage,
 * and keeps the first image it gets, so later look-ups return the same object. Both sources build
 * an NSImage from bitmap representations at normal and, where available, double resolution, each
 * marked with the same size in points. The glyph functions place everything as fractions of the
 * side, so one function serves both resolutions.
 */
#include "platform/native/NamedImages.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <functional>
#include <map>
#include <vector>

#include "platform/framework/Resources.h"
#include "platform/native/NSImage.h"

namespace native {

namespace {

using Glyph = std::function<void(QPainter&, double side)>;

void drawApplicationIcon(QPainter& p, double s) {
  // A folded card, its front panel over the inside.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0xF2, 0xE6, 0xD0));
  p.drawRoundedRect(QRectF(s * 0.12, s * 0.16, s * 0.76, s * 0.68), s * 0.04, s * 0.04);
  p.setBrush(QColor(0xD9, 0x4F, 0x4F));
  p.drawRoundedRect(QRectF(s * 0.50, s * 0.16, s * 0.38, s * 0.68), s * 0.04, s * 0.04);
  p.setPen(QPen(QColor(255, 255, 255, 220), s * 0.03));
  QPainterPath heart;
  // The heart is centred on the front panel: 0.69 lies midway between its edges at 0.50 and 0.88.
  // Two mirrored curves run from the lower point to the notch and back.
  const double cx = s * 0.69, cy = s * 0.50, r = s * 0.09;
  heart.moveTo(cx, cy + r * 1.3);
  heart.cubicTo(cx - r * 2.2, cy - r * 0.2, cx - r * 0.9, cy - r * 1.9, cx, cy - r * 0.6);
  heart.cubicTo(cx + r * 0.9, cy - r * 1.9, cx + r * 2.2, cy - r * 0.2, cx, cy + r * 1.3);
  p.setBrush(QColor(255, 255, 255, 220));
  p.drawPath(heart);
}

void drawFolder(QPainter& p, double s) {
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x5A, 0x9B, 0xD8));
  QPainterPath tab;
  tab.addRoundedRect(QRectF(s * 0.08, s * 0.18, s * 0.38, s * 0.2), s * 0.04, s * 0.04);
  p.drawPath(tab);
  // The body starts at 0.28 and the tab ends at 0.38, so painting the body second hides the tab's
  // rounded lower corners.
  p.setBrush(QColor(0x7D, 0xB5, 0xE8));
  p.drawRoundedRect(QRectF(s * 0.08, s * 0.28, s * 0.84, s * 0.56), s * 0.05, s * 0.05);
}

void drawComputer(QPainter& p, double s) {
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x55, 0x5B, 0x63));
  p.drawRoundedRect(QRectF(s * 0.08, s * 0.14, s * 0.84, s * 0.56), s * 0.04, s * 0.04);
  p.setBrush(QColor(0x9C, 0xC8, 0xF0));
  p.drawRect(QRectF(s * 0.14, s * 0.2, s * 0.72, s * 0.44));
  p.setBrush(QColor(0x88, 0x8E, 0x96));
  // The stand begins at 0.7, where the case ends (0.14 + 0.56), and the foot at 0.8, where the
  // stand ends, so the parts join without a gap.
  p.drawRect(QRectF(s * 0.44, s * 0.7, s * 0.12, s * 0.1));
  p.drawRoundedRect(QRectF(s * 0.28, s * 0.8, s * 0.44, s * 0.06), s * 0.02, s * 0.02);
}

// Template glyphs are drawn in black on a transparent ground, so the shape lies in the alpha
// channel. The width scales too: 1.92 pixels at a side of 16, 3.84 at 32.
QPen templatePen(double s) { return QPen(Qt::black, s * 0.12, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }

void drawAdd(QPainter& p, double s) {
  p.setPen(templatePen(s));
  p.drawLine(QPointF(s * 0.5, s * 0.2), QPointF(s * 0.5, s * 0.8));
  p.drawLine(QPointF(s * 0.2, s * 0.5), QPointF(s * 0.8, s * 0.5));
}

void drawShare(QPainter& p, double s) {
  QPen pen = templatePen(s);
  // A thinner line than the other template glyphs keeps the arrow and the box apart at small
  // sizes.
  pen.setWidthF(s * 0.08);
  p.setPen(pen);
  p.setBrush(Qt::NoBrush);
  QPainterPath box;
  // The outline is left open between 0.36 and 0.64 at the top, where the arrow's shaft passes
  // through at 0.5.
  box.moveTo(s * 0.36, s * 0.42);
  box.lineTo(s * 0.22, s * 0.42);
  box.lineTo(s * 0.22, s * 0.9);
  box.lineTo(s * 0.78, s * 0.9);
  box.lineTo(s * 0.78, s * 0.42);
  box.lineTo(s * 0.64, s * 0.42);
  p.drawPath(box);
  p.drawLine(QPointF(s * 0.5, s * 0.1), QPointF(s * 0.5, s * 0.62));
  p.drawLine(QPointF(s * 0.34, s * 0.26), QPointF(s * 0.5, s * 0.1));
  p.drawLine(QPointF(s * 0.66, s * 0.26), QPointF(s * 0.5, s * 0.1));
}

void drawChevron(QPainter& p, double s, bool left) {
  p.setPen(templatePen(s));
  // The right-hand values mirror the left-hand ones about the middle: 1 - 0.32 = 0.68 and 1 - 0.64
  // = 0.36. Changing one side means changing the other.
  const double tip = left ? 0.32 : 0.68;
  const double back = left ? 0.64 : 0.36;
  p.drawLine(QPointF(s * back, s * 0.18), QPointF(s * tip, s * 0.5));
  p.drawLine(QPointF(s * tip, s * 0.5), QPointF(s * back, s * 0.82));
}

void drawTriangle(QPainter& p, double s, bool left) {
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::black);
  QPainterPath triangle;
  // Mirrored in the same way as the chevron: 0.24 with 0.76, and 0.72 with 0.28.
  const double tip = left ? 0.24 : 0.76;
  const double back = left ? 0.72 : 0.28;
  triangle.moveTo(s * back, s * 0.2);
  triangle.lineTo(s * tip, s * 0.5);
  triangle.lineTo(s * back, s * 0.8);
  triangle.closeSubpath();
  p.drawPath(triangle);
}

struct AuthoredImage {
  double points;
  bool isTemplate;
  Glyph glyph;
};

const std::map<std::string, AuthoredImage>& authoredImages() {
  // Keys must be in lower case, because namedImage lowers the name before looking here. The map is
  // allocated once and not deleted, so it stays usable while the program exits.
  static const auto* images = new std::map<std::string, AuthoredImage>{
      {"nsapplicationicon", {32, false, drawApplicationIcon}},
      {"nsfolder", {32, false, drawFolder}},
      {"nscomputer", {32, false, drawComputer}},
      {"nsaddtemplate", {16, true, drawAdd}},
      {"nssharetemplate", {16, true, drawShare}},
      {"nsgolefttemplate", {16, true, [](QPainter& p, double s) { drawChevron(p, s, true); }}},
      {"nsgorighttemplate", {16, true, [](QPainter& p, double s) { drawChevron(p, s, false); }}},
      {"nsleftfacingtriangletemplate", {16, true, [](QPainter& p, double s) { drawTriangle(p, s, true); }}},
      {"nsrightfacingtriangletemplate", {16, true, [](QPainter& p, double s) { drawTriangle(p, s, false); }}},
  };
  return *images;
}

QImage drawnAt(const AuthoredImage& authored, int scale) {
  // A 16-point glyph at scale 2 is drawn on 32 × 32 pixels.
  const int side = int(authored.points) * scale;
  QImage pixels(side, side, QImage::Format_ARGB32_Premultiplied);
  pixels.fill(Qt::transparent);
  QPainter painter(&pixels);
  painter.setRenderHint(QPainter::Antialiasing);
  authored.glyph(painter, side);
  // Painting must have ended before the pixels are converted and handed on.
  painter.end();
  return pixels.convertToFormat(QImage::Format_ARGB32);
}

void addRepresentation(NSImage* image, QImage pixels, NSSize32 points) {
  auto* representation = new NSBitmapImageRep(std::move(pixels));
  // The size in points, not the pixel count, tells the resolutions apart: 32 pixels set to 16
  // points make a double-resolution representation.
  representation->setSize(points);
  image->addRepresentation(representation);
  // Drops the creation reference once the representation has been handed over; it must not be used
  // here afterwards.
  representation->release();
}

// The file of the resources' image folder whose name equals `fileName`,
// ignoring case; "" for none.
QString resourceFile(const QString& fileName) {
  const QDir folder(QString::fromStdString(framework::resourcesPath()) + "/images");
  if (!folder.exists()) return QString();
  // Entries are compared one by one because the file system itself may distinguish case.
  for (const QString& entry : folder.entryList(QDir::Files))
    if (entry.compare(fileName, Qt::CaseInsensitive) == 0) return folder.filePath(entry);
  return QString();
}

NSImage* resourceImage(const std::string& name) {
  if (name.empty() || name.find('/') != std::string::npos) return nullptr;
  const QString normal = resourceFile(QString::fromStdString(name) + ".png");
  QImage pixels;
  if (normal.isEmpty() || !pixels.load(normal, "PNG")) return nullptr;
  // The normal file sets the size at one point a pixel. A 40 × 20 file gives 40 × 20 points, and
  // its "@2x" file is given that same size whatever its pixel count.
  const NSSize32 points{float(pixels.width()), float(pixels.height())};
  auto* image = new NSImage(QIcon(), std::string(), points);
  addRepresentation(image, pixels.convertToFormat(QImage::Format_ARGB32), points);
  QImage doubled;
  const QString retina = resourceFile(QString::fromStdString(name) + "@2x.png");
  // The double-resolution file is optional: when it is absent or does not load, the image keeps
  // its single representation.
  if (!retina.isEmpty() && doubled.load(retina, "PNG"))
    addRepresentation(image, doubled.convertToFormat(QImage::Format_ARGB32), points);
  return image;
}

// Expects the key already in lower case; the image returned carries one reference, which
// namedImage hands to the shared map.
NSImage* authoredImage(const std::string& key) {
  auto it = authoredImages().find(key);
  if (it == authoredImages().end()) return nullptr;
  const NSSize32 points{float(it->second.points), float(it->second.points)};
  auto* image = new NSImage(QIcon(), std::string(), points);
  addRepresentation(image, drawnAt(it->second, 1), points);
  addRepresentation(image, drawnAt(it->second, 2), points);
  image->setTemplate(it->second.isTemplate);
  return image;
}

}  // namespace

namespace {

// The shared instances by name in lower case; each keeps its first reference.
std::map<std::string, NSImage*>& sharedImages() {
  static auto* shared = new std::map<std::string, NSImage*>;
  return *shared;
}

}  // namespace

Value namedImage(const std::string& name) {
  std::map<std::string, NSImage*>& shared = sharedImages();
  // Names differing only in case share one entry, so "NSFolder" and "nsfolder" give the same
  // image.
  const std::string key = QString::fromStdString(name).toLower().toStdString();
  auto it = shared.find(key);
  if (it != shared.end()) return Value(it->second);
  // Resources come first, so a PNG named like a drawn image replaces the drawing.
  NSImage* image = resourceImage(name);
  if (!image) image = authoredImage(key);
  // A miss is not remembered, so the next request for the name searches again.
  if (!image) return Value();
  shared[key] = image;
  return Value(image);
}

void forgetNamedImagesForTesting() {
  // The pointers move to a list that is not freed and nothing is released, so the references taken
  // at creation still hold. They must be copied before the map is cleared.
  static auto* forgotten = new std::vector<NSImage*>;
  for (const auto& entry : sharedImages()) forgotten->push_back(entry.second);
  sharedImages().clear();
}

}  // namespace native
