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
#include <QMimeData>
#include <string>
#include <vector>

#include "platform/framework/FileType.h"
#include "platform/framework/FolderItem.h"

namespace framework::ui {

class DragItem {
 public:
  DragItem(const QMimeData& data, const std::vector<FileTypePtr>& fileTypes, const std::vector<std::string>& rawTypes);

  // The accepted file, nil when the drag brings none.
  const FolderItemPtr& FolderItem() const { return file_; }
  bool FolderItemAvailable() const { return file_ != nullptr; }
  // Whether the drag brings data of that accepted raw-data type.
  bool RawDataAvailable(const std::string& type) const;
  // The text of that raw-data type; "" when it brings none.
  std::string RawData(const std::string& type) const;
  // True when the drag brings anything accepted.
  bool acceptable() const { return file_ || !raw_.empty(); }

 private:
  FolderItemPtr file_;
  std::vector<std::pair<std::string, std::string>> raw_;  // type, text
};

}  // namespace framework::ui
