#pragma once
// A scroll view for any control, on the framework's text area: the owner
// makes a plain control or a container its document, whose native view
// then scrolls inside the area's native scroll view. Where the document is
// smaller than the visible area, the control centres it as viewAlignment
// says (1 and 7 horizontally, 3 and 5 vertically, 4 both ways, 6 leaves
// the scroll view's own clip view in place, any other value installs the
// centring clip view but centres nothing).
//
// Centring: at open the control puts an instance of the run-time class
// "TQCenteringClipViewClass" (made once per process under "NSClipView")
// in as the scroll view's content view; the class's
// "constrainBoundsRect:" reaches the control through a process-wide map
// from clip view to a weak reference of the control; a clip view the map
// does not know, or whose control is gone, answers the all-zero rectangle.
//
// Native settings given before the open event are remembered and applied
// there (the magnification is not remembered). Native exceptions come back
// as framework::ObjCException.
#include <cstdint>
#include <string>

#include "platform/framework/String.h"
#include "platform/framework/ui/Geometry.h"
#include "platform/framework/ui/RectControl.h"
#include "platform/framework/ui/TextArea.h"

class TQScrollView2015r21 : public framework::ui::TextArea {
 public:
  using scrollViewAlignment = int32_t;

  struct SVPoint32 {
    float x = 0;
    float y = 0;
  };
  struct SVSize32 {
    float width = 0;
    float height = 0;
  };
  struct SVRect32 {
    SVPoint32 origin;
    SVSize32 size;
  };

  explicit TQScrollView2015r21(QWidget* parent = nullptr);
  ~TQScrollView2015r21() override;

  scrollViewAlignment viewAlignment = 0;

  bool drawsbackground() const;
  void drawsbackground(bool value);
  framework::ui::SizePtr contentSize() const;
  bool allowsMagnification() const;
  void allowsMagnification(bool value);
  double magnification() const;
  void magnification(double value);
  double maxMagnification() const;
  void maxMagnification(double value);
  double minMagnification() const;
  void minMagnification(double value);
  // Whether the scroll view answers "setAllowsMagnification:"; asked once
  // per process and kept.
  bool supportsMagnification() const;

  // Scrolls the document's rectangle (top-left document coordinates) into
  // view; nothing without a document.
  virtual void scrollRectToVisible(double x, double y, double width, double height);
  // The document's width and height (fractions dropped) and its native
  // frame size (exact); nothing without a document.
  virtual void setDocumentSize(double width, double height);
  virtual void magnifyWithAnimation(double value);
  // The magnification at which the whole document fits the control; 0
  // without a document or for one with a side of 0.
  virtual double ZoomToFitScale();
  // Makes the control the document (nil changes nothing): its native view
  // at (0, 0) with the control's size, its right and bottom anchors off.
  // The document stays its window's; setting another replaces it.
  virtual void document(framework::ui::ContainerControl* container);
  virtual void document(framework::ui::RectControl* control);
  // The document while it still exists; nil otherwise.
  virtual framework::ui::RectControl* document() const;

  // The centring of a constrained bounds rectangle `r` around the
  // document's frame `f` (clip-view coordinates): where the alignment
  // centres a dimension and the document is smaller than the visible
  // area, the origin becomes f's origin less half the spare space,
  // floored; other dimensions keep r's value.
  static SVRect32 centredRect(scrollViewAlignment alignment, SVRect32 r, const SVRect32& f);

  // The pointer now in the control's native view, whole points; with
  // flip, y counts from the control's top.
  static framework::ui::PointPtr currentMousePosition(framework::ui::RectControl* control, bool flip);

 protected:
  // Raised to the owner at the end of the open handling.
  void Open() override {}

  // The base's open and close events.
  virtual void Event_Close();
  virtual void Event_Open();
  void handleOpen() override { Event_Open(); }
  void handleClose() override { Event_Close(); }

 private:
  SVRect32 constrainBoundsRect(const SVRect32& proposed);
  SVRect32 superConstrainBoundsRect(const SVRect32& proposed);
  // "{{x x y}, {width x height}}", for diagnostics.
  static std::string displayRect(const SVRect32& r);
  // What setting either kind of document does after the native message.
  void adoptDocument(framework::ui::RectControl* control);
  static void createClipViewClass();
  native::Object* scrollViewObject() const;

  intptr_t NSScrollViewHandle = 0;
  native::Object* centeringNSClipView = nullptr;  // one reference, until close
  intptr_t originalDocument = 0;
  framework::ui::WeakControlRef mdocument{nullptr};
  bool mDrawsBackground = false;
  bool mAllowsMaginification = false;
  double mMinMagnification = 0;
  double mMaxMagnification = 0;
  static int32_t msupportsMagnification;

  friend struct TQScrollViewDispatch;
};
