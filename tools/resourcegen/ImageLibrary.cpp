/*
 * Builds the picture library on disk in two passes: the rows of the clip-art table become
 * pictures, then the entries of the built-in frame table are drawn with Qt and written. Both
 * passes put a picture in its theme's folder, name it by the UUID the shared identifier registry
 * gives for theme and slug, and add a caption file under the same UUID. A frame starts as an
 * opening path, from which come its ornamented picture, its mask or both, and ends with frame data
 * recording where the opening lies. A failure throws std::runtime_error and leaves the files
 * already written in place.
 */
#include "tools/resourcegen/ImageLibrary.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPainterPath>
#include <QRect>
#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <stdexcept>

#include "images/frameDataObject.h"
#include "images/imageRef.h"
#include "platform/framework/AtomicFile.h"
#include "platform/framework/FolderItem.h"
#include "tools/resourcegen/Raster.h"

namespace resourcegen {

namespace {

// The map is built on the first call and shared by later ones. Returning a reference matters:
// themeIDOfSlug compares an iterator from one call with end() from another, which is valid just
// because both come from the same map.
const std::map<std::string, std::string>& themeSlugs() {
  static const std::map<std::string, std::string> slugs = {
      {"christmas", "5E60DA85-86B4-49EC-B654-0CE2B5399823"},
      {"valentine", "9F67E6D2-E11A-4E55-AA0C-55C5AD4B1879"},
      {"birthday", "8C3F1B12-482F-452C-9950-0F5216315078"},
      {"baby", "8EB3D73F-707C-46FE-91A2-CC1D3456E550"},
      {"congratulations", "80DD9E55-C424-4F43-B2ED-0FC3CB1A1BFE"},
      {"invitation", "1D77FB4B-B444-4787-B585-332FFB5F66B7"},
      {"get-well", "E0999607-2E9D-4FAC-A556-8C745BBAECFB"},
      {"thank-you", "84985DD6-CCAF-4DA5-8A3E-1629DA802B3A"},
      {"blank-message", "2239E7F1-BF96-4AA5-AE67-AFB691D08C1F"},
      {"illustrated", "8EC469D3-37BC-4E65-9CF4-6E54758B87AE"},
      {"photo-included", "668C2521-94B4-4B21-88D3-B88AAA8F3F24"},
      {"wedding", "6633E634-9CCE-4D77-9955-86627A15F8BF"},
      {"classic", "633E12FA-7279-412A-B4A6-7446B21F2B7D"},
      {"other", "08149F30-122F-4815-9F5D-AADD8C0F2EF7"},
  };
  return slugs;
}

// mkpath creates missing parents and also succeeds when the folder is already there, so the
// writers can call this for every picture without checking first.
void makeFolder(const std::string& path) {
  if (!QDir().mkpath(QString::fromStdString(path))) throw std::runtime_error("cannot make the folder " + path);
}

void writeText(const std::string& path, const std::string& text) {
  if (!framework::writeFileAtomically(path, text)) throw std::runtime_error("cannot write " + path);
}

void writeCaption(const std::string& folder, const std::string& uuid, const std::string& caption) {
  writeText(folder + "/" + uuid + ".artwork", "caption:" + caption + "\n");
}

// Any kind other than "pdf" and "jp2" ends up as a PNG here, which relies on readClipArtTable
// having refused unknown kinds. The folder has to exist before the picture is written, and the
// caption comes last, so a picture that fails leaves no new caption behind.
void writeClipArt(const clipArtRow& row, const std::string& library, identifierRegistry& ids) {
  const std::string folder = library + "/" + themeIDOfSlug(row.theme);
  makeFolder(folder);
  const std::string uuid = ids.imageUUID(row.theme, row.slug);
  const std::string svg = std::string(kClipArtRoot) + "/" + row.svg;
  const std::string target = folder + "/" + uuid + "." + row.kind;
  if (row.kind == "pdf")
    writePDF(svg, target, 512);
  else if (row.kind == "jp2")
    writeJPEG2000(rasteriseDrawing(svg, 1024), target);
  else
    writePNG(rasteriseDrawing(svg, 1024), target);
  writeCaption(folder, uuid, row.caption);
}

// One photo frame: its drawing at the picture's size, its opening (as
// fractions of the picture) and how its mask is made.
struct frameDesign {
  std::string theme;
  std::string slug;
  std::string caption;
  int width;
  int height;
  // Decides which files writeFrame makes: 0 gives a picture with a transparent opening, 1 gives a
  // mask as the picture itself, 2 gives a picture plus a separate mask file.
  int maskUsage;
  // The opening as a path in pixels.
  std::function<QPainterPath(double w, double h)> opening;
  // The ornament around the opening (not drawn for mask usage 1).
  std::function<void(QPainter&, double w, double h, const QPainterPath& opening)> ornament;
};

// The inset is a fraction of each side on its own, so the margins differ on a picture that is not
// square: 800 by 1000 with 0.14 gives an oval at (112, 140), 576 wide and 720 high.
QPainterPath ovalOpening(double w, double h, double inset) {
  QPainterPath p;
  p.addEllipse(QRectF(w * inset, h * inset, w * (1 - 2 * inset), h * (1 - 2 * inset)));
  return p;
}

// Here the inset is a fraction of the shorter side, which gives the same margin all round: 1000 by
// 800 with 0.13 leaves 104 pixels on every side and an opening of 792 by 592. The radius is in
// pixels and does not scale with the picture.
QPainterPath rectOpening(double w, double h, double inset, double radius) {
  QPainterPath p;
  const double m = std::min(w, h) * inset;
  p.addRoundedRect(QRectF(m, m, w - 2 * m, h - 2 * m), radius, radius);
  return p;
}

// Runs from the bottom tip up the left side to the notch at (0.5, 0.3), then down the right side
// with mirrored control points. The last curve ends on the starting point, so the outline needs no
// closing line. Because everything is a fraction of w and h, ornateMat can use the same shape as a
// tiny motif.
QPainterPath heartOpening(double w, double h) {
  QPainterPath p;
  p.moveTo(w * 0.5, h * 0.86);
  p.cubicTo(w * 0.1, h * 0.6, w * 0.08, h * 0.35, w * 0.2, h * 0.22);
  p.cubicTo(w * 0.32, h * 0.1, w * 0.46, h * 0.16, w * 0.5, h * 0.3);
  p.cubicTo(w * 0.54, h * 0.16, w * 0.68, h * 0.1, w * 0.8, h * 0.22);
  p.cubicTo(w * 0.92, h * 0.35, w * 0.9, h * 0.6, w * 0.5, h * 0.86);
  return p;
}

// Places 2 * points corners at equal angles, even ones at R and odd ones at R * inner. The start
// at -90 degrees puts the first tip at the top, since y runs downward. Five points on 1000 by 1000
// with inner 0.5 give corners 36 degrees apart, at 450 and 225 pixels from the centre.
QPainterPath starOpening(double w, double h, int points, double inner) {
  QPainterPath p;
  const QPointF c(w / 2, h / 2);
  const double R = std::min(w, h) * 0.45;
  for (int i = 0; i < points * 2; ++i) {
    const double a = -M_PI / 2 + i * M_PI / points;
    const double r = i % 2 ? R * inner : R;
    const QPointF q = c + QPointF(std::cos(a) * r, std::sin(a) * r);
    if (i == 0)
      p.moveTo(q);
    else
      p.lineTo(q);
  }
  p.closeSubpath();
  return p;
}

QPainterPath scallopOpening(double w, double h, int bumps) {
  QPainterPath p;
  const QPointF c(w / 2, h / 2);
  const double R = std::min(w, h) * 0.4;
  p.addEllipse(c, R, R);
  for (int i = 0; i < bumps; ++i) {
    const double a = i * 2 * M_PI / bumps;
    QPainterPath bump;
    bump.addEllipse(c + QPointF(std::cos(a) * R, std::sin(a) * R), R * 0.16, R * 0.16);
    // The bumps are united rather than just added: under the path's default odd-even filling, the
    // overlap of a bump and the circle would become a hole. With R at 400 the bumps have a radius
    // of 64 and reach 464 from the centre.
    p = p.united(bump);
  }
  return p;
}

QPainterPath archOpening(double w, double h) {
  QPainterPath p;
  const double m = w * 0.14;
  p.moveTo(m, h * 0.88);
  p.lineTo(m, h * 0.42);
  // The box is a square as wide as the opening, so the top is a true half circle whatever the
  // picture's height. Sweeping -180 from 180 degrees goes clockwise over the top, from the left
  // side to the right. At 800 by 1000 the arc begins at y 408, and arcTo joins it to the side
  // ending at 420 with a short straight line.
  p.arcTo(QRectF(m, h * 0.12, w - 2 * m, (w - 2 * m)), 180, -180);
  p.lineTo(w - m, h * 0.88);
  p.closeSubpath();
  return p;
}

// A solid card with the opening cut out, an inner rule and corner dots.
std::function<void(QPainter&, double, double, const QPainterPath&)> plainMat(QColor mat, QColor rule) {
  // The colours are captured by value because the returned function outlives this call; it is kept
  // in a frameDesign and run later by writeFrame.
  return [=](QPainter& p, double w, double h, const QPainterPath& opening) {
    QPainterPath all;
    all.addRect(QRectF(0, 0, w, h));
    QLinearGradient shade(0, 0, w, h);
    shade.setColorAt(0, mat.lighter(115));
    shade.setColorAt(1, mat.darker(108));
    // Subtracting the opening leaves those pixels untouched, so they stay as transparent as the
    // caller's picture was.
    p.fillPath(all.subtracted(opening), shade);
    p.setPen(QPen(rule, std::max(w, h) * 0.008));
    p.setBrush(Qt::NoBrush);
    // The pen is centred on the outline, so half its width lies over the opening: with a longer
    // side of 1000 the rule is 8 pixels wide and 4 of them fall inside.
    p.drawPath(opening);
    const double m = std::min(w, h) * 0.04;
    p.drawRect(QRectF(m, m, w - 2 * m, h - 2 * m));
    p.setBrush(rule);
    for (QPointF corner :
         {QPointF(m * 2, m * 2), QPointF(w - m * 2, m * 2), QPointF(m * 2, h - m * 2), QPointF(w - m * 2, h - m * 2)})
      p.drawEllipse(corner, m * 0.6, m * 0.6);
  };
}

// Perforated stamp edge, leaves or hearts scattered on the mat.
std::function<void(QPainter&, double, double, const QPainterPath&)> ornateMat(QColor mat, QColor accent, int motif) {
  return [=](QPainter& p, double w, double h, const QPainterPath& opening) {
    // The plain mat goes down first, since its fill would cover motifs drawn before it. It is made
    // afresh on every call and uses the accent as its rule colour.
    plainMat(mat, accent)(p, w, h, opening);
    p.setPen(Qt::NoPen);
    const double step = std::min(w, h) * 0.08;
    // Motifs form one row near the top and one near the bottom, centred half a step in and then a
    // step apart. At 800 by 1000 the step is 64, so x runs 32, 96, 160 and so on, with rows at y
    // 57.6 and 942.4.
    for (double x = step / 2; x < w; x += step) {
      for (double y : {step * 0.9, h - step * 0.9}) {
        QPainterPath motifPath;
        if (motif == 0) {
          motifPath.addEllipse(QPointF(x, y), step * 0.18, step * 0.18);
        } else if (motif == 1) {
          // The shape is built in a box of 0.6 step at the origin, so moving it back by 0.3 step
          // centres it roughly on (x, y).
          motifPath = heartOpening(step * 0.6, step * 0.6).translated(x - step * 0.3, y - step * 0.3);
        } else {
          motifPath = starOpening(step * 0.6, step * 0.6, 5, 0.45).translated(x - step * 0.3, y - step * 0.3);
        }
        // A motif that touches the opening is left out, since it would cover part of the photo.
        if (!motifPath.intersects(opening)) p.fillPath(motifPath, accent);
      }
    }
    if (motif == 0) {
      // Perforations along the outer edge, as on a postage stamp.
      p.setCompositionMode(QPainter::CompositionMode_Clear);
      // In Clear mode the brush colour does not matter, only where it paints: those pixels become
      // transparent. The circles are centred on the picture's border, so just their inner halves
      // bite into it.
      p.setBrush(Qt::black);
      for (double x = 0; x <= w; x += step / 2) {
        p.drawEllipse(QPointF(x, 0), step * 0.12, step * 0.12);
        p.drawEllipse(QPointF(x, h), step * 0.12, step * 0.12);
      }
      for (double y = 0; y <= h; y += step / 2) {
        p.drawEllipse(QPointF(0, y), step * 0.12, step * 0.12);
        p.drawEllipse(QPointF(w, y), step * 0.12, step * 0.12);
      }
      // The painter belongs to the caller, so the mode is put back; anything drawn afterwards
      // would otherwise erase.
      p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
  };
}

std::vector<frameDesign> frameDesigns() {
  using namespace std::placeholders;
  // An entry with mask usage 1 passes nullptr as its ornament, which becomes an empty
  // std::function. Calling that would throw, so an entry with any other usage must supply an
  // ornament.
  return {
      // Mask usage 0: the picture's transparent opening shows the photo.
      {"wedding", "gold-oval-frame", "Gold oval frame", 800, 1000, 0,
       [](double w, double h) { return ovalOpening(w, h, 0.14); },
       plainMat(QColor(214, 180, 98), QColor(140, 104, 40))},
      {"baby", "pastel-rounded-frame", "Pastel rounded frame", 1000, 800, 0,
       [](double w, double h) { return rectOpening(w, h, 0.13, 60); },
       plainMat(QColor(170, 210, 240), QColor(90, 140, 190))},
      {"christmas", "arched-window-frame", "Arched window frame", 800, 1000, 0, archOpening,
       plainMat(QColor(30, 110, 60), QColor(200, 40, 40))},
      {"birthday", "square-party-frame", "Square party frame", 1000, 1000, 0,
       [](double w, double h) { return rectOpening(w, h, 0.15, 10); },
       plainMat(QColor(250, 200, 70), QColor(220, 70, 110))},
      // Mask usage 1: a silhouette, black where the photo shows.
      {"valentine", "heart-silhouette", "Heart silhouette", 1000, 900, 1, heartOpening, nullptr},
      {"birthday", "star-silhouette", "Star silhouette", 1000, 1000, 1,
       [](double w, double h) { return starOpening(w, h, 5, 0.5); }, nullptr},
      {"baby", "scallop-silhouette", "Scalloped circle silhouette", 1000, 1000, 1,
       [](double w, double h) { return scallopOpening(w, h, 14); }, nullptr},
      {"other", "circle-silhouette", "Circle silhouette", 1000, 1000, 1,
       [](double w, double h) { return ovalOpening(w, h, 0.1); }, nullptr},
      // Mask usage 2: an ornate picture with a separate mask.
      {"other", "postage-stamp-frame", "Postage stamp frame", 800, 1000, 2,
       [](double w, double h) { return rectOpening(w, h, 0.16, 0); },
       ornateMat(QColor(250, 246, 236), QColor(190, 60, 50), 0)},
      {"valentine", "hearts-border-frame", "Hearts border frame", 1000, 800, 2,
       [](double w, double h) { return ovalOpening(w, h, 0.16); },
       ornateMat(QColor(252, 220, 228), QColor(210, 40, 80), 1)},
      {"christmas", "starry-frame", "Starry frame", 1000, 1000, 2,
       [](double w, double h) { return rectOpening(w, h, 0.17, 40); },
       ornateMat(QColor(25, 45, 95), QColor(245, 210, 90), 2)},
      {"wedding", "lace-arch-frame", "Lace arch frame", 800, 1000, 2, archOpening,
       ornateMat(QColor(246, 242, 232), QColor(180, 150, 90), 0)},
  };
}

// A grey picture of the frame's size, black (painting) in its opening and
// white (blocking) elsewhere.
QImage openingMask(const frameDesign& design, const QPainterPath& opening) {
  // The one-channel format is what makes writePNG store a single grey band. Antialiasing leaves
  // greys along the opening's edge, so the mask has a soft border.
  QImage mask(design.width, design.height, QImage::Format_Grayscale8);
  mask.fill(255);
  QPainter p(&mask);
  p.setRenderHint(QPainter::Antialiasing);
  p.fillPath(opening, Qt::black);
  p.end();
  return mask;
}

void writeFrame(const frameDesign& design, const std::string& library, identifierRegistry& ids) {
  const std::string folder = library + "/" + themeIDOfSlug(design.theme);
  makeFolder(folder);
  const std::string uuid = ids.imageUUID(design.theme, design.slug);
  const double w = design.width, h = design.height;
  const QPainterPath opening = design.opening(w, h);
  const std::string picturePath = folder + "/" + uuid + ".png";
  if (design.maskUsage == 1) {
    writePNG(openingMask(design, opening), picturePath);
  } else {
    // Painting is done on premultiplied pixels, the form QPainter blends in directly, and the
    // picture is converted back to plain ARGB before it is saved.
    QImage picture(design.width, design.height, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    design.ornament(p, w, h, opening);
    p.end();
    writePNG(picture.convertToFormat(QImage::Format_ARGB32), picturePath);
  }
  if (design.maskUsage == 2) {
    writeJPEG2000(openingMask(design, opening), folder + "/" + uuid + "-mask.jp2");
  }
  auto reference = std::make_shared<imageManagement::imageRef>();
  reference->file = framework::FolderItem::create(picturePath);
  auto data = std::make_shared<imageManagement::frameDataObject>();
  const QRectF box = opening.boundingRect();
  // The opening's bounding box is stored as fractions of the picture, independent of its pixel
  // size. The pastel frame's box of 792 by 592 at (104, 104) on 1000 by 800 becomes 0.104, 0.13,
  // 0.792 and 0.74.
  data->drawRect =
      CoreGraphics::rect{float(box.x() / w), float(box.y() / h), float(box.width() / w), float(box.height() / h)};
  data->maskUsage = design.maskUsage;
  // The data gets its parent, the reference naming the picture file, before it is saved.
  data->setParent(reference);
  if (!data->saveSettings()) throw std::runtime_error("cannot write the frame data of " + picturePath);
  writeCaption(folder, uuid, design.caption);
}

}  // namespace

std::string themeIDOfSlug(const std::string& slug) {
  const auto found = themeSlugs().find(slug);
  if (found == themeSlugs().end()) throw std::runtime_error("no theme has the slug " + slug);
  return found->second;
}

std::string imageID(const std::string& themeSlug, const std::string& assetSlug) {
  return libraryImageUUID(themeSlug, assetSlug);
}

std::vector<clipArtRow> readClipArtTable(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot read the clip-art table " + path);
  std::vector<clipArtRow> rows;
  std::string line;
  // Columns are theme, SVG path, slug, caption and kind, split at tabs. An empty column in the
  // middle counts as a field, but getline yields nothing after a trailing tab, so a row with an
  // empty kind has four fields and is refused.
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> fields;
    std::stringstream split(line);
    std::string field;
    while (std::getline(split, field, '\t')) fields.push_back(field);
    if (fields.size() != 5) throw std::runtime_error("a clip-art row needs five fields: " + line);
    if (fields[4] != "png" && fields[4] != "jp2" && fields[4] != "pdf")
      throw std::runtime_error("unknown output kind in: " + line);
    rows.push_back({fields[0], fields[1], fields[2], fields[3], fields[4]});
  }
  return rows;
}

void writeImageLibrary(const std::string& resources, const std::string& clipArtTable, identifierRegistry& ids) {
  const std::string library = resources + "/imageLibrary";
  makeFolder(library);
  // The whole table is read and checked before the first picture is written, so a malformed row
  // stops the run before any clip-art is made.
  for (const clipArtRow& row : readClipArtTable(clipArtTable)) writeClipArt(row, library, ids);
  for (const frameDesign& design : frameDesigns()) writeFrame(design, library, ids);
  makeFolder(resources + "/licenses");
  const QString copyright = QString::fromStdString(resources + "/licenses/openclipart-svg.copyright");
  // QFile::copy does not overwrite, so a copy from an earlier run has to go first. The result of
  // the removal is ignored because there may be nothing to remove; a file that could not be
  // removed makes the copy fail instead.
  QFile::remove(copyright);
  if (!QFile::copy("/usr/share/doc/openclipart-svg/copyright", copyright))
    throw std::runtime_error("cannot copy the clip-art package's copyright");
}

}  // namespace resourcegen
