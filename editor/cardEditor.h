#pragma once
// The card editor canvas: the editing surface of the main window. It shows
// one page of the bound card fitted into the control, routes presses,
// drags, releases and keys to that page's editing operations, paints the
// page with its margin band, the selection's handles, the guides and the
// drop-target ring, and tells its host (cardEditorHost) when the in-place
// text editor or the property inspector must be shown or hidden.
//
// Coordinates: view space is the canvas's points, (0, 0) at the top left,
// y down; page space is the card's page units, (0, 0) at the page's top
// left, y down. A page point p shows at the shown page's drawOffSet +
// p × previewScale; every paint pass sets both, and the pointer mapping
// uses the values of the last pass.
//
// While a mouse button is held after a drag began (or during a live
// resize), painting runs at reduced quality (no antialiasing, no image
// interpolation, no font smoothing); a 66 ms timer brings full quality
// back at the first tick that finds no button held.
//
// Everything runs on the main thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bridge/cocoa/PixelbraePicture.h"
#include "bridge/cocoa/tqNotificationListener.h"
#include "editor/cardEditorHost.h"
#include "graphics/Geometry.h"
#include "model/cardDocument.h"
#include "model/element.h"
#include "model/page.h"
#include "model/selectedPiece.h"
#include "platform/framework/Timer.h"
#include "platform/framework/ui/Canvas.h"
#include "platform/framework/ui/Geometry.h"

namespace pageLayout {

class cardEditor : public framework::ui::Canvas {
 public:
  // The user default that keeps the show-margins choice: 1 shown, 0 or
  // absent hidden.
  static constexpr const char* kShowMarginsKey = "cardEditor.showMargins";
  // The application image tiled behind the page.
  static constexpr const char* kBackgroundImageName = "white-paper";
  // Drag steps within this many points of the press, on both axes, are
  // dropped.
  static constexpr int32_t kDragJitter = 5;
  // The period of the quality-restore timer, in milliseconds.
  static constexpr int32_t kRestoreQualityPeriod = 66;
  // Free space kept around the paper, in points, on each side.
  static constexpr int32_t kPaperInset = 10;

  // The raw-data drag types of the host's clip-art and add-element panels:
  // a library image's UUID, and an element type identifier.
  static constexpr const char* kGraphicDragType = "pageLayout.graphicElement.DragAction";
  static constexpr const char* kShapeDragType = "pageLayout.shapeElement.DragAction";
  // The kinds of drag, as dragType keeps them.
  static constexpr int32_t kDragFile = 0;
  static constexpr int32_t kDragGraphic = 1;
  static constexpr int32_t kDragElement = 2;

  // A page of the editor and a position on it.
  struct pageLocation {
    pagePtr page;
    CoreGraphics::pointPtr location;
  };

  // Plays the poof animation at a control position (x, y from the
  // control's top left) with a size (0 × 0: the system's own size).
  using poofPlayer =
      std::function<void(framework::ui::RectControl& control, float x, float y, float width, float height)>;

  explicit cardEditor(QWidget* parent = nullptr);
  ~cardEditor() override;

  // The host that answers the events; nil raises none. Not owned: the host
  // outlives the editor or clears itself first.
  cardEditorHost* host() const { return host_; }
  void setHost(cardEditorHost* host) { host_ = host; }

  // The bound card, nil before one is bound.
  const cardDocumentPtr& myCard() const { return mmyCard; }
  // Binds the card and shows its first page; raises no event and does not
  // redraw. Every element of every page gets the host's undo engine. A nil
  // card raises NilObjectException, a card without pages
  // OutOfBoundsException.
  void myCard(const cardDocumentPtr& card);

  // The page shown and edited; nil until a card is bound.
  const pagePtr& selectedPage() const { return mselectedPage; }
  // Control points per page unit, set by painting; 0 until the first pass.
  double previewScale() const { return mpreviewScale; }

  // The bound card's selection, nil when nothing is selected. Without a
  // bound card it raises NilObjectException.
  selectedPiecePtr selItem() const;
  // Shows the card's page of the index: raises changedPage, clears the
  // selection, raises hideElementEditor and paints at once. An index
  // outside the card's pages raises OutOfBoundsException, no bound card
  // NilObjectException.
  void SelectPage(int32_t index);
  // Asks for a redraw of the whole control later, without erasing.
  void refreshSelectedPage();
  // The shown page and the page position of a control position (its X and
  // Y truncated to whole points first); none when no page is shown.
  std::optional<pageLocation> getPageAndRealLocation(const CoreGraphics::pointPtr& point) const;
  // The element whose body lies under the control position on the shown
  // page, topmost first, hidden ones included; with photoHoldersOnly only
  // photo holders count. Nil when there is none or no page is shown.
  elementPtr getElementAtMouseLoc(const CoreGraphics::pointPtr& point, bool photoHoldersOnly) const;
  // A notification: an element deleted from the shown page plays the poof
  // at its centre; anything else is ignored.
  void notificationReceived(const framework::String& name, const framework::Variant& value1,
                            const framework::Variant& value2);

  // The element ringed as a drop target, nil when none. Set by the drop
  // handling, which then invalidates the canvas.
  elementPtr dragHighlight;
  // The kind of the latest drag that entered with something to drop
  // (kDragFile, kDragGraphic, kDragElement); kept after the drag.
  int32_t dragType = kDragFile;
  // During a graphic or element drag: the shown page and the pointer's page
  // position; none until such a drag moves over a shown page, never cleared.
  std::optional<pageLocation> dropPosition;

  // The one way a new element enters the shown page: with place, sized to
  // a 100 × 100 box in the middle of the page; given the host's undo engine,
  // appended on top, selected, given a new identifier; a balloon gets its
  // tail anew (radius + 20 at 50 degrees), a photo holder border width 0;
  // an open text editor is closed first; then a repaint and one
  // "objectAdd" record captioned caption + the element's title. No shown
  // page or a nil element raises NilObjectException.
  void addItemToSelectedPage(const elementPtr& e, bool place, const framework::String& caption);

  // Reduced drawing quality. Setting true turns it on only while a mouse
  // button is held and it is off; nothing else ever changes it here.
  bool reduceQuality() const { return mreduceQuality; }
  void reduceQuality(bool reduce);
  // The restore timer's action: with no button held, full quality returns
  // and the canvas is invalidated without erasing.
  void restoreQuality(framework::Timer& timer);
  // The restore timer; nil exactly while quality is full.
  const std::shared_ptr<framework::Timer>& reduceQualityTimer() const { return mreduceQualityTimer; }

  // Whether the printer margin band is shown around the page (for every
  // editor). The first read takes the stored default and keeps it; a
  // stored value the program never writes (below 0) is read at every use.
  static bool showMargins();
  static void showMargins(bool show);
  // Forgets the cached choice and the backdrop texture, as at start-up.
  static void resetSharedStateForTests();

  // The poof seam: replaces the player, which at start plays the system's
  // poof (tarnwell::showPoofAt; nil plays nothing); answers the previous
  // one.
  static poofPlayer setPoofPlayer(poofPlayer player);

  // The control position of the latest press; nil after the release of a
  // press the editor took.
  const framework::ui::PointPtr& dragReducer() const { return mdragReducer; }

 protected:
  bool MouseDown(int32_t x, int32_t y) override;
  void MouseDrag(int32_t x, int32_t y) override;
  void MouseUp(int32_t x, int32_t y) override;
  bool KeyDown(const std::string& key) override;
  void Paint(const framework::ui::GraphicsPtr& g, const std::vector<QRect>& areas) override;
  void Open() override;
  // A file drag rings the photo holder under the pointer and shows the
  // holders' drop background; a graphic or element drag follows the page
  // position; the drop makes the change (a file onto a photo holder: its
  // photo, recorded as "Change Photo"; a graphic or element: a new element
  // centred on the drop point, kept on the page). Nothing is ever refused.
  bool DragEnter(const framework::ui::DragItem& item, int32_t action) override;
  bool DragOver(int32_t x, int32_t y, const framework::ui::DragItem& item, int32_t action) override;
  void DragExit(const framework::ui::DragItem& item, int32_t action) override;
  void DropObject(const framework::ui::DragItem& item, int32_t action) override;

 private:
  class deletionListener;

  // Events to the host.
  void raiseHideElementEditor();
  void raiseShowElementEditor();
  bool raiseTextEditorVisible();
  void hideTextEditorWhenVisible();

  // Pointer handling.
  // The press on the selected element that the editor handles itself (a
  // handle grab, or a press inside it while content editing); nothing when
  // the page must handle it.
  std::optional<bool> pressOnSelection(int32_t x, int32_t y);
  // After the page's press: the text editor, inspector and undo item of
  // the selection; answers whether the text editor was shown.
  bool afterPagePress();
  void showTextEditorOver(const std::shared_ptr<textCoreElement>& text);

  // Painting.
  void setReducedQuality();
  void paintBackdrop(const framework::ui::GraphicsPtr& g);
  // The scale of the fit and the margin in view points; false for a canvas
  // too small to hold a page.
  bool fit(double& margin);
  void paintSelection(const CoreGraphics::contextPtr& c, const framework::ui::GraphicsPtr& g, double y0);
  void paintDropRing(const framework::ui::GraphicsPtr& g);

  // Drops.
  // A new graphic showing the library image of the UUID (none for an
  // unknown one), holding one count of it.
  elementPtr graphicOfLibraryImage(const std::string& uuid) const;
  // The file as the photo of the ringed photo holder, when there is one.
  void dropPhoto(const framework::FolderItemPtr& file);

  // Gives every element of the card the host's undo engine.
  void giveUndoEngine(const cardDocumentPtr& card);

  cardDocumentPtr mmyCard;
  pagePtr mselectedPage;
  double mpreviewScale = 0;
  bool mreduceQuality = false;
  std::shared_ptr<framework::Timer> mreduceQualityTimer;
  framework::ui::PointPtr mdragReducer;
  cardEditorHost* host_ = nullptr;
  std::shared_ptr<deletionListener> listener_;
};

}  // namespace pageLayout
