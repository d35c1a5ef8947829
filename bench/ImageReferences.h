#pragma once
// Image references of the benchmarks: a reference to a file written in the
// run, and a frame picture with an opening and its frame data.
#include <QImage>
#include <QPainter>
#include <memory>
#include <string>

#include "graphics/Geometry.h"
#include "images/frameDataObject.h"
#include "images/imageRef.h"
#include "platform/framework/FolderItem.h"

namespace bench {

// A reference of the location to the file, counted once for the caller.
inline imageManagement::imageRefPtr referenceOf(const std::string& path, const char* location) {
  auto ref = std::make_shared<imageManagement::imageRef>();
  ref->UUID = path;
  ref->location = location;
  ref->file = framework::FolderItem::create(path);
  ref->retain();
  return ref;
}

// A 600 × 400 brown frame written to the path, its opening 480 × 320,
// with the frame data of that opening.
inline imageManagement::imageRefPtr framePicture(const std::string& path) {
  QImage pixels(600, 400, QImage::Format_ARGB32);
  pixels.fill(QColor(160, 110, 60));
  QPainter p(&pixels);
  p.setCompositionMode(QPainter::CompositionMode_Clear);
  p.fillRect(60, 40, 480, 320, Qt::transparent);
  p.end();
  pixels.save(QString::fromStdString(path));
  auto ref = referenceOf(path, "library");
  auto data = std::make_shared<imageManagement::frameDataObject>();
  data->drawRect = CoreGraphics::makeRect(0.1f, 0.1f, 0.8f, 0.8f);
  ref->frameData = data;
  return ref;
}

}  // namespace bench
