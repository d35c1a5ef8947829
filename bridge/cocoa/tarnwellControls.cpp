#include "bridge/cocoa/tarnwellControls.h"

#include "platform/framework/Exceptions.h"
#include "platform/runtime/Registry.h"

namespace tarnwell {

namespace {

template <class T>
T* checked(T* control, const char* operation) {
  if (!control) throw framework::NilObjectException(std::string(operation) + " the control is nil");
  return control;
}

native::Object* viewOf(framework::ui::RectControl* control, const char* operation) {
  return checked(control, operation)->handle();
}

native::Object* cellOf(framework::ui::RectControl* control, const char* operation) {
  return native::guardedSend(viewOf(control, operation), "cell").object();
}

framework::ui::SegmentedControlItemPtr segmentOf(framework::ui::SegmentedControl* control, int32_t segment,
                                                 const char* operation) {
  framework::ui::SegmentedControlItemPtr item = checked(control, operation)->item(segment);
  if (!item) throw framework::NilObjectException(std::string(operation) + " the segment is nil");
  return item;
}

}  // namespace

void setBezelStyle(framework::ui::RectControl* control, int32_t style) {
  native::guardedSend(viewOf(control, "tarnwell.setBezelStyle"), "setBezelStyle:", {style});
}

void setBezelStyle(framework::ui::TextField* field, int32_t style) {
  native::guardedSend(viewOf(field, "tarnwell.setBezelStyle"), "setBezelStyle:", {style});
}

void setBezelStyle(framework::ui::SegmentedControl* control, int32_t style) {
  native::guardedSend(viewOf(control, "tarnwell.setBezelStyle"), "setSegmentStyle:", {style});
}

void setBordered(framework::ui::RectControl* control, bool bordered) {
  native::guardedSend(viewOf(control, "tarnwell.bordered"), "setBordered:", {bordered});
}

void setImageScaling(framework::ui::RectControl* control, int32_t scaling) {
  checked(control, "tarnwell.setImageScaling");
  native::Object* receiver = dynamic_cast<framework::ui::ImageWell*>(control)
                                 ? control->handle()
                                 : cellOf(control, "tarnwell.setImageScaling");
  native::guardedSend(receiver, "setImageScaling:", {scaling});
}

void setImageScaling(framework::ui::SegmentedControl* control, int32_t segment, int32_t scaling) {
  native::guardedSend(viewOf(control, "tarnwell.setImageScaling"), "setImageScaling:forSegment:", {scaling, segment});
}

void setImageFrameStyle(framework::ui::ImageWell* well, int32_t style) {
  native::guardedSend(viewOf(well, "tarnwell.setImageFrameStyle"), "setImageFrameStyle:", {style});
}

void setAlignment(framework::ui::RectControl* control, int32_t alignment) {
  native::guardedSend(cellOf(control, "tarnwell.setAlignment"), "setAlignment:", {alignment});
}

void setBackgroundStyle(framework::ui::RectControl* control, int32_t style) {
  native::guardedSend(cellOf(control, "tarnwell.setBackgroundStyle"), "setBackgroundStyle:", {style});
}

void setDrawsBackground(framework::ui::RectControl* viewer, bool draws) {
  native::guardedSend(viewOf(viewer, "tarnwell.drawsBackground"), "setDrawsBackground:", {draws});
}

void setHasScrollbars(framework::ui::RectControl* viewer, bool hasScrollbars) {
  native::Object* frame = native::guardedSend(viewOf(viewer, "tarnwell.hasScrollbars"), "mainFrame").object();
  native::Object* frameView = native::guardedSend(frame, "frameView").object();
  native::guardedSend(frameView, "setAllowsScrolling:", {hasScrollbars});
}

intptr_t cell(framework::ui::RectControl* control) {
  return reinterpret_cast<intptr_t>(cellOf(control, "tarnwell.cell"));
}

int32_t listindex(framework::ui::SegmentedControl* control) {
  checked(control, "tarnwell.listindex");
  for (int32_t i = 0; i < control->segmentCount(); ++i)
    if (control->item(i)->selected()) return i;
  return -1;
}

void setListindex(framework::ui::SegmentedControl* control, int32_t segment) {
  segmentOf(control, segment, "tarnwell.listindex")->setSelected(true);
}

int32_t segmentWidth(framework::ui::SegmentedControl* control, int32_t segment) {
  return segmentOf(control, segment, "tarnwell.segmentWidth")->width();
}

void setSegmentWidth(framework::ui::SegmentedControl* control, int32_t segment, int32_t width) {
  segmentOf(control, segment, "tarnwell.segmentWidth")->setWidth(width);
}

void setSegmentHelpTag(framework::ui::SegmentedControl* control, int32_t segment, const framework::String& tag) {
  segmentOf(control, segment, "tarnwell.segmentHelpTag")->setHelpTag(tag.toUTF8());
}

bool segmentEnabled(framework::ui::SegmentedControl* control, int32_t segment) {
  return segmentOf(control, segment, "tarnwell.segmentEnabled")->enabled();
}

void setSegmentEnabled(framework::ui::SegmentedControl* control, int32_t segment, bool enabled) {
  segmentOf(control, segment, "tarnwell.segmentEnabled")->setEnabled(enabled);
}

framework::String segmentLabel(framework::ui::SegmentedControl* control, int32_t segment) {
  return segmentOf(control, segment, "tarnwell.segmentLabel")->title();
}

void setSegmentLabel(framework::ui::SegmentedControl* control, int32_t segment, const framework::String& label) {
  segmentOf(control, segment, "tarnwell.segmentLabel")->setTitle(label.toUTF8());
}

}  // namespace tarnwell
