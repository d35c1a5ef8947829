// The pictures of the arrow-head and outline-style popup rows: a line
// element with the row's setting draws itself across the middle of a
// transparent picture at scale 1.
#include <memory>

#include "bridge/cocoa/PixelbraePicture.h"
#include "elements/lineElement.h"
#include "graphics/context.h"
#include "graphics/paintAttributes.h"
#include "inspector/propertyEditor.h"
#include "model/borderSetter.h"
#include "platform/framework/ui/Picture.h"

namespace propertyEditor {

namespace {

// Draws popup row pictures by letting a real lineElement paint itself, so a row looks like the
// line it stands for. lineIcon prepares the picture, the context and the line, and the two public
// methods pass in a callback that changes only the arrow heads or the border type.
template <class Setting>
Pixelbrae::PBPicturePtr lineIcon(int32_t width, int32_t height, Setting setting) {
  auto picture = std::make_shared<framework::ui::Picture>(width, height);
  {
    const CoreGraphics::contextPtr context = CoreGraphics::createContextWithGraphics(picture->graphics());
    context->flipContextCoords();
    auto line = std::make_shared<pageLayout::lineElement>();
    // Both ends lie at half the height, so a picture 20 high has its line at y 10.
    line->topLeft = CoreGraphics::makePoint(0, height * 0.5);
    line->bottomRight = CoreGraphics::makePoint(width, height * 0.5);
    // Needs the two corners set above, from which the other two are worked out.
    line->calcTopRightAndBottomLeft();
    // Applied last before drawing, so the row's setting is what Draw sees.
    setting(*line);
    pageLayout::paintAttributes attributes;
    attributes.scale = 1;
    attributes.bounds = CoreGraphics::makeRect(0, 0, width, height);
    line->Draw(context, attributes);
  }
  auto icon = std::make_shared<Pixelbrae::PBPicture>(picture, nullptr);
  icon->setSize(float(width), float(height));
  return icon;
}

}  // namespace

Pixelbrae::PBPicturePtr propertyEditor::MakeArrowIcon(int32_t width, int32_t height, int32_t startArrowHead,
                                                      int32_t endArrowHead) {
  return lineIcon(width, height, [&](pageLayout::lineElement& line) {
    line.startArrowHead = startArrowHead;
    line.endArrowHead = endArrowHead;
  });
}

Pixelbrae::PBPicturePtr propertyEditor::makeLineStyleIcon(int32_t width, int32_t height, int32_t borderType) {
  return lineIcon(width, height, [&](pageLayout::lineElement& line) {
    // A line without a border is drawn as it is.
    if (line.border) line.border->borderType = borderType;
  });
}

}  // namespace propertyEditor
