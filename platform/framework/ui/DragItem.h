#pragma once
// One item of a drag over a canvas, as the canvas's drop registration lets
// it through: the first local file of the drag when it is of an accepted
// file type, and the raw data of the accepted raw-data types.
//
// The file is the first "file:" address of the drag's text/uri-list that
// names an existing regular file; it counts when its extension belongs to
// an accepted type, case ignored, or, for a name without an extension,
// when the content type its bytes show does (FileTypes::acceptsByContent).
// Only that first file is looked at: a second one is never used. Raw data
// is the UTF-8 text of a MIME format named exactly as the raw-data type.
//
// A drag item made for a window is one to start: its raw data, a picture
// and a rectangle in the window's points (the picture's place, with the
// pointer at its centre). Drag starts it as a Qt drag and runs it to its
// end; DragRecorder collects started drags instead, for tests.
#include <QMimeData>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/framework/FileType.h"
#include "platform/framework/FolderItem.h"
#include "platform/framework/ui/Picture.h"

class QWidget;

namespace framework::ui {

class DragItem {
 public:
  DragItem(const QMimeData& data, const std::vector<FileTypePtr>& fileTypes, const std::vector<std::string>& rawTypes);
  // A drag to start from the window over the rectangle (window points).
  DragItem(QWidget* window, int32_t left, int32_t top, int32_t width, int32_t height);

  // The accepted file, nil when the drag brings none.
  const FolderItemPtr& FolderItem() const { return file_; }
  bool FolderItemAvailable() const { return file_ != nullptr; }
  // Whether the drag brings data of that accepted raw-data type.
  bool RawDataAvailable(const std::string& type) const;
  // The text of that raw-data type; "" when it brings none.
  std::string RawData(const std::string& type) const;
  // True when the drag brings anything accepted.
  bool acceptable() const { return file_ || !raw_.empty(); }

  // ---- A drag to start.
  // Puts the text under the raw-data type (replacing text there before).
  void setRawData(const std::string& type, const std::string& text);
  // The picture the pointer carries; nil for none.
  const PicturePtr& DragPicture() const { return picture_; }
  void setDragPicture(const PicturePtr& picture) { picture_ = picture; }
  QWidget* window() const { return window_; }
  const QRect& rect() const { return rect_; }
  // The pointer's place on the picture: the rectangle's centre (half sizes
  // truncated), from its top left.
  QPoint hotSpot() const { return QPoint(rect_.width() / 2, rect_.height() / 2); }
  // The payload: each raw-data entry as UTF-8 under a MIME format named
  // exactly as its type. The caller owns it.
  std::unique_ptr<QMimeData> mimeData() const;
  // Starts the drag from the window (payload, picture, hot spot, copy
  // action) and returns when it ends. A drag item without a window starts
  // nothing.
  void Drag();

 private:
  friend class DragRecorder;
  using starter = std::function<void(const DragItem&)>;
  static starter& currentStarter();

  FolderItemPtr file_;
  std::vector<std::pair<std::string, std::string>> raw_;  // type, text
  QPointer<QWidget> window_;
  QRect rect_;
  PicturePtr picture_;
};

// Collects every drag started while it lives, starting none; the previous
// starter comes back when it goes.
class DragRecorder {
 public:
  DragRecorder();
  ~DragRecorder();
  DragRecorder(const DragRecorder&) = delete;
  DragRecorder& operator=(const DragRecorder&) = delete;

  const std::vector<DragItem>& drags() const { return drags_; }

 private:
  std::vector<DragItem> drags_;
  DragItem::starter previous_;
};

}  // namespace framework::ui
