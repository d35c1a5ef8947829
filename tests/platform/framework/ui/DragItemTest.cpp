// Drags to start: the payload under the raw-data types' own names, read
// back by a drop's item, the picture and the hot spot, and the recorder
// that collects started drags.
#include "platform/framework/ui/DragItem.h"

#include <gtest/gtest.h>

#include <QWidget>
#include <memory>

namespace {

using framework::ui::DragItem;

// Fills drag items and checks what they would hand over, without a real drag taking place. The
// payload built by one item is read back through a second one made from it, as a drop would do.
// Started drags land in a recorder, which has to exist before Drag is called.
TEST(DragItem, ThePayloadCarriesEachRawDataTypeAsUTF8UnderItsOwnName) {
  QWidget window;
  DragItem drag(&window, 57, 78, 86, 43);
  drag.setRawData("pageLayout.shapeElement.DragAction", "pageLayout.HeartElement");
  drag.setRawData("x.other", "first");
  drag.setRawData("x.other", "caf\xC3\xA9");
  const std::unique_ptr<QMimeData> payload = drag.mimeData();
  EXPECT_EQ(payload->formats(), QStringList({"pageLayout.shapeElement.DragAction", "x.other"}));
  EXPECT_EQ(payload->data("x.other"), QByteArray("caf\xC3\xA9")) << "a type set twice keeps the last text";

  // Names one type that the payload has and one that it lacks; the latter must not be reported as
  // available.
  const DragItem dropped(*payload, {}, {"pageLayout.shapeElement.DragAction", "x.absent"});
  EXPECT_TRUE(dropped.RawDataAvailable("pageLayout.shapeElement.DragAction"));
  EXPECT_EQ(dropped.RawData("pageLayout.shapeElement.DragAction"), "pageLayout.HeartElement");
  EXPECT_FALSE(dropped.RawDataAvailable("x.absent"));
  // Half of 86 is 43, and half of 43 is 21.5, cut to 21.
  EXPECT_EQ(drag.hotSpot(), QPoint(43, 21)) << "the centre, half sizes truncated";
  EXPECT_EQ(drag.rect(), QRect(57, 78, 86, 43));
}

TEST(DragItem, TheRecorderCollectsStartedDragsAndStartsNone) {
  QWidget window;
  framework::ui::DragRecorder recorder;
  DragItem drag(&window, 0, 0, 20, 10);
  drag.setDragPicture(std::make_shared<framework::ui::Picture>(20, 10));
  drag.setRawData("t", "v");
  drag.Drag();
  ASSERT_EQ(recorder.drags().size(), 1u);
  // The started drag is inspected through the recorder's entry, which must carry the window,
  // picture and data.
  const DragItem& started = recorder.drags()[0];
  EXPECT_EQ(started.window(), &window);
  ASSERT_TRUE(started.DragPicture());
  EXPECT_EQ(started.DragPicture()->width(), 20);
  EXPECT_EQ(started.mimeData()->data("t"), QByteArray("v"));
}

}  // namespace
