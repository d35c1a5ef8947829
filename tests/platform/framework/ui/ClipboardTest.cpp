// The clipboard object's questions about what the system clipboard holds.
#include "platform/framework/ui/Clipboard.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <functional>
#include <vector>

namespace {

// Puts each row's contents on the system clipboard, opens a clipboard object on them and compares
// its three answers with the row's flags. The object is created after the contents are set and is
// asked once more after Close, when each answer must be no.
constexpr const char* kElementType = "com.example.element";

}  // namespace

TEST(Clipboard, AnswersWhatTheSystemClipboardHolds) {
  struct row {
    const char* name;
    // A function and not a finished object, because setMimeData takes ownership: each row builds
    // its data just when it is handed over.
    std::function<QMimeData*()> contents;  // nil: the clipboard is cleared
    bool raw, text, picture;
  };
  const std::vector<row> rows = {
      {"empty", nullptr, false, false, false},
      {"text",
       [] {
         auto* data = new QMimeData;
         data->setText("Hello");
         return data;
       },
       false, true, false},
      {"empty text",
       [] {
         auto* data = new QMimeData;
         // Text that is present but empty counts as no text.
         data->setText("");
         return data;
       },
       false, false, false},
      {"raw data of the type",
       [] {
         auto* data = new QMimeData;
         data->setData(kElementType, QByteArray("bytes"));
         return data;
       },
       true, false, false},
      {"raw data of another type",
       [] {
         auto* data = new QMimeData;
         // Raw data is found by its exact type name, so this must not answer for kElementType.
         data->setData("com.example.other", QByteArray("bytes"));
         return data;
       },
       false, false, false},
      {"picture",
       [] {
         auto* data = new QMimeData;
         QImage image(4, 4, QImage::Format_ARGB32);
         image.fill(Qt::red);
         data->setImageData(image);
         return data;
       },
       false, false, true},
  };
  QClipboard* system = QGuiApplication::clipboard();
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    if (r.contents)
      system->setMimeData(r.contents());
    else
      system->clear();
    framework::ui::Clipboard clipboard;
    EXPECT_EQ(clipboard.RawDataAvailable(kElementType), r.raw);
    EXPECT_EQ(clipboard.TextAvailable(), r.text);
    EXPECT_EQ(clipboard.PictureAvailable(), r.picture);
    clipboard.Close();
    // The system clipboard still holds the row's contents here, so the refusal comes from Close.
    EXPECT_FALSE(clipboard.RawDataAvailable(kElementType) || clipboard.TextAvailable() || clipboard.PictureAvailable())
        << "a closed clipboard answers nothing";
  }
  // The clipboard is shared by the whole process; this leaves nothing behind for other tests.
  system->clear();
}
