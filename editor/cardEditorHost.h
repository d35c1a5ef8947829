#pragma once
// What the card editor canvas asks of the window that hosts it: the seven
// events it raises and the window's undo engine. The main window
// implements it and answers each event as its contract below says. A card
// editor without a host raises nothing (textEditorVisible reads false) and
// gives elements no undo engine.
#include <cstdint>
#include <memory>

#include "graphics/Geometry.h"
#include "model/undoControl.h"

namespace pageLayout {

class textCoreElement;

class cardEditorHost {
 public:
  virtual ~cardEditorHost() = default;

  // A press left the text element selected in content-editing mode: bind
  // the in-place text editor to it at the scale, place it over `box` (the
  // element's unrotated box in the editor's coordinates; whole numbers by
  // the framework's conversion), show it and give it the keyboard focus.
  virtual void showTextEditor(const std::shared_ptr<textCoreElement>& element, const CoreGraphics::rect& box,
                              double scale) = 0;
  // Whether the in-place text editor is visible.
  virtual bool textEditorVisible() = 0;
  // Let the text editor commit its text and hide, give the keyboard focus
  // back to the card editor and redraw the window.
  virtual void hideTextEditor() = 0;
  // Show the property inspector for the selected element (for nothing when
  // no page is shown or nothing is selected) and switch to it.
  virtual void showElementEditor() = 0;
  // Show the property inspector for nothing (the card's options).
  virtual void hideElementEditor() = 0;
  // The editor now shows the page of this index: select its segment.
  virtual void changedPage(int32_t index) = 0;
  // The selected element moved, turned or changed size during a drag.
  virtual void updatedSelObjectLocation() = 0;

  // The window's one undo engine, which every element of the bound card
  // records its changes in; nil when the window has none.
  virtual undoControlPtr undoEngine() = 0;
};

}  // namespace pageLayout
