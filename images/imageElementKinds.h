#pragma once
// The image elements' part of the images library's init call: registers
// the makers of "pageLayout.graphicElement" and "pageLayout.photoFrameElement"
// with the card model's element factory and fills the element entries of
// the model's image table (kind, image, frame, setPhoto, updatePreview,
// releaseStyleSampleImage). Calling it again changes nothing.
namespace pageLayout {

void registerImageElementKinds();

}  // namespace pageLayout
