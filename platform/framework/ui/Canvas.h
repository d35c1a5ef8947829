#pragma once
// The framework canvas over QWidget; its events are virtual functions, each
// run guarded (UnhandledException::guard), as the window's are.
//
// Paint gets a graphics object on the painter of the paint event: its
// handle of type 5 is a Core Graphics context (y-up, initial transform
// scale(device pixel ratio)) that is valid until Paint returns; the canvas
// releases it then, and the graphics object's handle answers nil after.
//
// Pointer positions are whole widget points, (0, 0) at the top left,
// truncated toward zero as the framework converts numbers (10.7 gives 10,
// never 11). A press goes to MouseDown; when that answers true the canvas
// keeps the pointer:
// moves with a button held go to MouseDrag and the release to MouseUp.
// Keys go to KeyDown as text; the keys that type nothing come as the
// framework's control characters (kKey... below). A key KeyDown answers
// false for goes on as Qt would take it (Tab moves the focus). The canvas
// takes no focus unless given a focus policy.
//
// A transparent canvas (the default) shows what lies behind it wherever
// Paint draws nothing. An opaque one is first filled with the window
// background when it erases its background (the default), and otherwise
// draws over what it showed before.
#include <QWidget>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/framework/FileType.h"
#include "platform/framework/ui/DragItem.h"
#include "platform/framework/ui/Graphics.h"
#include "platform/framework/ui/RectControl.h"

class QContextMenuEvent;
class QKeyEvent;

namespace framework::ui {

class MenuItem;

class Canvas : public QWidget, public RectControl {
 public:
  explicit Canvas(QWidget* parent = nullptr);
  ~Canvas() override;
  using RectControl::height;
  using RectControl::width;

  // The framework's control characters of keys that type nothing.
  static constexpr char kKeyHome = 1;
  static constexpr char kKeyEnter = 3;
  static constexpr char kKeyEnd = 4;
  static constexpr char kKeyBackspace = 8;
  static constexpr char kKeyTab = 9;
  static constexpr char kKeyPageUp = 11;
  static constexpr char kKeyPageDown = 12;
  static constexpr char kKeyReturn = 13;
  static constexpr char kKeyEscape = 27;
  static constexpr char kKeyLeft = 28;
  static constexpr char kKeyRight = 29;
  static constexpr char kKeyUp = 30;
  static constexpr char kKeyDown = 31;
  static constexpr char kKeyDelete = 127;
  // The text KeyDown gets for a key event; empty for keys that give none
  // (modifiers alone).
  static std::string keyText(const QKeyEvent& event);

  // Raises Close unless it was raised before.
  void raiseClose();
  bool closed() const { return closed_; }

  bool transparent() const { return transparent_; }
  void setTransparent(bool transparent);
  bool eraseBackground() const { return eraseBackground_; }
  void setEraseBackground(bool erase);
  // Asks for the whole canvas to be painted again; with eraseBackground
  // false an opaque canvas keeps what it shows under the new painting.
  void invalidate(bool eraseBackground = true);
  // The same for one rectangle of the canvas (top-left points).
  void invalidate(int32_t x, int32_t y, int32_t width, int32_t height, bool eraseBackground = true);
  // Paints the whole canvas now, before returning (erasing as invalidate
  // does).
  void refresh(bool eraseBackground = true);

  // True while a press of the right button is being handled (inside
  // MouseDown): the contextual-menu gesture. Any other press, and any time
  // outside a press, answers false.
  bool isContextualClick() const { return contextualClick_; }

  // Keyboard focus: a canvas takes none until it accepts it (by click, Tab
  // and SetFocus).
  bool acceptFocus() const;
  void setAcceptFocus(bool accept);
  // Whether the canvas has the keyboard focus of its window.
  bool focused() const;
  // Gives the canvas the keyboard focus of its window.
  void SetFocus();

  // Drop registration: the declared file types of a list of type names
  // ("JPEG image;PNG image;", as framework::FileTypes reads it; each type
  // once, in order) and the raw-data types that drops on the canvas may
  // bring. Registering makes the widget accept drops; what a drop does is
  // the subclass's.
  void acceptFileDrop(const std::string& typeNames);
  void acceptRawDataDrop(const std::string& type);
  const std::vector<FileTypePtr>& acceptedFileTypes() const { return acceptedFileTypes_; }
  const std::vector<std::string>& acceptedRawDataTypes() const { return acceptedRawDataTypes_; }
  // The drag operation the canvas reports to the drag's source.
  static constexpr int32_t kDragActionCopy = 1;

 protected:
  // `areas`: the parts to repaint, in widget points.
  virtual void Paint(const GraphicsPtr& g, const std::vector<QRect>& areas);
  // True keeps the pointer for MouseDrag and MouseUp.
  virtual bool MouseDown(int32_t x, int32_t y);
  virtual void MouseDrag(int32_t x, int32_t y);
  virtual void MouseUp(int32_t x, int32_t y);
  // The second press of a double click: raised after that press's
  // MouseDown, which still comes.
  virtual void DoubleClick(int32_t x, int32_t y);
  // The contextual-menu gesture (a right press, after its MouseDown): add
  // items to `base` and answer true to show them at the pointer; false
  // shows nothing. ContextualMenuAction gets the item chosen (after the
  // item's own Action) and answers whether it handled it.
  virtual bool ConstructContextualMenu(MenuItem* base, int32_t x, int32_t y);
  virtual bool ContextualMenuAction(MenuItem* item);
  // True when the key was handled.
  virtual bool KeyDown(const std::string& key);
  // The release of a key that gives text (keyText).
  virtual void KeyUp(const std::string& key);
  // Raised once, the first time the canvas is shown.
  virtual void Open();
  // Drags over the canvas, raised only for drags that bring something the
  // drop registration accepts (DragItem); others are refused at enter and
  // raise nothing. `action` is kDragActionCopy. DragEnter and DragOver
  // answer true to refuse the drag (DragOver: the drop at that point);
  // x and y are whole points from the canvas's top left. DragExit comes
  // when the drag leaves without a drop; DropObject at the drop.
  virtual bool DragEnter(const DragItem& item, int32_t action);
  virtual bool DragOver(int32_t x, int32_t y, const DragItem& item, int32_t action);
  virtual void DragExit(const DragItem& item, int32_t action);
  virtual void DropObject(const DragItem& item, int32_t action);
  // Raised once: when the canvas is closed (QWidget::close) or when the
  // framework window holding it closes. A subclass that must close when it
  // goes without either calls raiseClose from its own destructor.
  virtual void Close();

  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dragLeaveEvent(QDragLeaveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  bool keyHandled(QKeyEvent* event);
  void drawIntoCurrentContext(float x, float y, float width, float height);

  bool pointerKept_ = false;
  bool contextualClick_ = false;
  bool opened_ = false;
  bool closed_ = false;
  bool transparent_ = true;
  bool eraseBackground_ = true;
  bool eraseNextPaint_ = true;
  bool invalidationPending_ = false;
  std::vector<FileTypePtr> acceptedFileTypes_;
  std::vector<std::string> acceptedRawDataTypes_;
  // The item of the drag over the canvas, from its enter to its exit or drop.
  std::unique_ptr<DragItem> dragItem_;
};

}  // namespace framework::ui
