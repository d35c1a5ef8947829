// The card editor canvas: binding a card, the shown page, mapping control
// positions onto it, finding elements, the host's events and the poof.
#include "editor/cardEditor.h"

#include "bridge/cocoa/tarnwellEffects.h"
#include "bridge/cocoa/tarnwellWindow.h"
#include "bridge/cocoa/tqNotificationCenter.h"
#include "imageio/ImagesReadableMac.h"
#include "imageio/ImagesWritableMac.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/Variant.h"

namespace pageLayout {

namespace {

// Answers a reference to one static player shared by all editors, so setPoofPlayer can assign
// through it.
cardEditor::poofPlayer& currentPoofPlayer() {
  static cardEditor::poofPlayer player = [](framework::ui::RectControl& control, float x, float y, float width,
                                            float height) { tarnwell::showPoofAt(&control, x, y, width, height); };
  return player;
}

}  // namespace

// Forwards the centre's notifications to the editor that owns it; the
// centre holds it weakly, so it lives exactly as long as the editor.
class cardEditor::deletionListener : public tqNotificationListener {
 public:
  explicit deletionListener(cardEditor* editor) : editor_(editor) {}
  // Cuts the way back to the editor, so a listener that someone's shared pointer keeps alive a
  // little longer forwards nothing to a destroyed object.
  void forget() { editor_ = nullptr; }
  void notificationReceived(const framework::String& name, const framework::Variant& value1,
                            const framework::Variant& value2) override {
    if (editor_) editor_->notificationReceived(name, value1, value2);
  }

 private:
  cardEditor* editor_;
};

cardEditor::cardEditor(QWidget* parent) : Canvas(parent) { setAcceptFocus(true); }

cardEditor::~cardEditor() {
  if (listener_) listener_->forget();
  // The timer is handed out as a shared pointer and may outlive the editor; removing its handler
  // as well as stopping it keeps a later tick from calling into freed memory.
  if (mreduceQualityTimer) {
    mreduceQualityTimer->setActionHandler(nullptr);
    mreduceQualityTimer->setMode(framework::Timer::Mode::Off);
  }
}

// The change holds for every editor until it is undone; passing the answered player back in
// restores the earlier state.
cardEditor::poofPlayer cardEditor::setPoofPlayer(poofPlayer player) {
  poofPlayer previous = std::move(currentPoofPlayer());
  currentPoofPlayer() = std::move(player);
  return previous;
}

void cardEditor::Open() {
  acceptFileDrop(ImagesReadableMac::All() + ImagesWritableMac::All());
  acceptRawDataDrop(kGraphicDragType);
  acceptRawDataDrop(kShapeDragType);
  // Opening again must not make a second listener: the centre recognises only the same object as
  // already registered, so a new one would be added beside the old. The member is also what keeps
  // the listener alive, as the centre's reference is weak.
  if (!listener_) {
    listener_ = std::make_shared<deletionListener>(this);
    tqNotificationCenter::listen(listener_, framework::String(tqNotificationCenter::kPageElementDeleted));
  }
  tarnwell::setWantsLayer(this, true);
}

// ------------------------------------------------------------- the card

void cardEditor::myCard(const cardDocumentPtr& card) {
  // Both checks come before any assignment, so a refused card leaves the previous card and page
  // bound.
  if (!card) throw framework::NilObjectException("pageLayout.cardEditor.myCard no card");
  if (card->pages.empty()) throw framework::OutOfBoundsException("pageLayout.cardEditor.myCard the card has no pages");
  mmyCard = card;
  mselectedPage = card->pages.front();
  giveUndoEngine(card);
}

// Runs only while a card is being bound, and setHost does not repeat it. The host therefore has to
// be set before myCard, or the elements keep whatever engine they had. Empty places in a page's
// list are skipped.
void cardEditor::giveUndoEngine(const cardDocumentPtr& card) {
  const undoControlPtr engine = host_ ? host_->undoEngine() : nullptr;
  if (!engine) return;
  for (const pagePtr& p : card->pages)
    for (const elementPtr& e : p->item)
      if (e) e->undoEngine(engine);
}

selectedPiecePtr cardEditor::selItem() const {
  if (!mmyCard) throw framework::NilObjectException("pageLayout.cardEditor.selItem no card is bound");
  return mmyCard->selItem;
}

void cardEditor::SelectPage(int32_t index) {
  if (!mmyCard) throw framework::NilObjectException("pageLayout.cardEditor.SelectPage no card is bound");
  // With 3 pages, 0 to 2 pass, while -1 and 3 raise before anything has changed.
  if (index < 0 || size_t(index) >= mmyCard->pages.size())
    throw framework::OutOfBoundsException("pageLayout.cardEditor.SelectPage no page " + std::to_string(index));
  // Set before the event, so a host that asks for selectedPage inside changedPage gets the new
  // page. The card's selection is still the old one at that moment and is cleared only afterwards.
  mselectedPage = mmyCard->pages[size_t(index)];
  if (host_) host_->changedPage(index);
  mmyCard->selItem = nullptr;
  raiseHideElementEditor();
  refresh(true);
}

void cardEditor::refreshSelectedPage() { invalidate(false); }

// ------------------------------------------------------------ positions

std::optional<cardEditor::pageLocation> cardEditor::getPageAndRealLocation(const CoreGraphics::pointPtr& point) const {
  // A nil point also answers none, and getElementAtMouseLoc turns that into a nil element.
  if (!mselectedPage || !point) return std::nullopt;
  const int32_t x = framework::truncateToInt32(point->X);
  const int32_t y = framework::truncateToInt32(point->Y);
  return pageLocation{mselectedPage, mselectedPage->convertMouseLocation(x, y, mpreviewScale)};
}

elementPtr cardEditor::getElementAtMouseLoc(const CoreGraphics::pointPtr& point, bool photoHoldersOnly) const {
  const std::optional<pageLocation> at = getPageAndRealLocation(point);
  if (!at) return nullptr;
  return photoHoldersOnly ? at->page->findPhotoHolderAtLoc(at->location) : at->page->findItemAtLoc(at->location);
}

// ------------------------------------------------------- notifications

void cardEditor::notificationReceived(const framework::String& name, const framework::Variant& value1,
                                      const framework::Variant& value2) {
  if (name != framework::String(tqNotificationCenter::kPageElementDeleted)) return;
  // Every open editor hears of every deletion, so the page sent as value2 is compared by identity
  // with the one shown here. A deletion on another page plays nothing.
  if (!mselectedPage || value2.objectValue() != mselectedPage) return;
  const auto deleted = std::dynamic_pointer_cast<element>(value1.objectValue());
  if (!deleted) return;
  // The deleted element can still be asked for its centre because the queued notification holds it
  // until delivery.
  const CoreGraphics::pointPtr centre = deleted->center();
  const CoreGraphics::pointPtr& offset = mselectedPage->drawOffSet;
  const double originX = offset ? double(offset->X) : 0;
  const double originY = offset ? double(offset->Y) : 0;
  // Maps page units to control points: with an offset of (10, 20), a scale of 0.5 and a centre of
  // (200, 100), the poof plays at (110, 70). A nil offset counts as (0, 0). The sum is formed in
  // double and narrowed to float only at the end.
  const float x = float(originX + double(centre->X) * mpreviewScale);
  const float y = float(originY + double(centre->Y) * mpreviewScale);
  if (const poofPlayer& play = currentPoofPlayer()) play(*this, x, y, 0, 0);
}

// ------------------------------------------------------ the host's events

void cardEditor::raiseHideElementEditor() {
  if (host_) host_->hideElementEditor();
}

void cardEditor::raiseShowElementEditor() {
  if (host_) host_->showElementEditor();
}

// Answers false without a host, which is why hideTextEditorWhenVisible can use host_ after a true
// answer with no check of its own.
bool cardEditor::raiseTextEditorVisible() { return host_ && host_->textEditorVisible(); }

void cardEditor::hideTextEditorWhenVisible() {
  if (raiseTextEditorVisible()) host_->hideTextEditor();
}

}  // namespace pageLayout
