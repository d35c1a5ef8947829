#pragma once
// Fixtures of the card editor tests: a host that records the events it is
// sent, a card of four pages built in the test, an editor shown on the
// offscreen platform, the fake input provider and Qt pointer and key
// events sent to the editor.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <memory>
#include <string>
#include <vector>

#include "bridge/cocoa/tqNotificationCenter.h"
#include "editor/cardEditor.h"
#include "editor/cardEditorHost.h"
#include "editor/textEditor.h"
#include "elements/elementKinds.h"
#include "elements/squarePiece.h"
#include "elements/textElement.h"
#include "images/imageKinds.h"
#include "images/photoElement.h"
#include "model/cardDocument.h"
#include "model/undoControl.h"
#include "tests/support/FakeInput.h"
#include "tests/support/ScopedPreferences.h"
#include "tests/support/TestSupport.h"

namespace editor_fixtures {

// Records each event by name ("changedPage 2", "showTextEditor x y w h").
// With a text field given, it drives it as the main window does: binds,
// places, shows and focuses it for showTextEditor, answers its visibility,
// and closes it (committing the text) for hideTextEditor, the focus going
// back to the editor. Its engine performs property records as the main
// window does (swapValue).
class recordingHost : public pageLayout::cardEditorHost {
 public:
  std::vector<std::string> events;
  bool textVisible = false;
  undoControlPtr engine = std::make_shared<undoControl>();
  pageLayout::textEditor* field = nullptr;
  pageLayout::cardEditor* editor = nullptr;

  recordingHost() {
    engine->setActionHandler([](undoControl& e, const undoItemPtr& item, bool) {
      return item->action == framework::String("objectChangeProperty") ? e.swapValue(item) : framework::Variant();
    });
  }

  void showTextEditor(const std::shared_ptr<pageLayout::textCoreElement>& element, const CoreGraphics::rect& box,
                      double scale) override {
    events.push_back("showTextEditor " + number(box.x) + " " + number(box.y) + " " + number(box.width) + " " +
                     number(box.height) + " " + number(scale));
    textVisible = true;
    if (!field) return;
    field->setTextElement(element, scale);
    field->setGeometry(framework::truncateToInt32(box.x), framework::truncateToInt32(box.y),
                       framework::truncateToInt32(box.width), framework::truncateToInt32(box.height));
    field->show();
    field->setFocus();
  }
  bool textEditorVisible() override {
    events.push_back("textEditorVisible");
    return field ? field->isVisible() : textVisible;
  }
  void hideTextEditor() override {
    events.push_back("hideTextEditor");
    textVisible = false;
    if (!field) return;
    field->hideTextArea();
    if (editor) editor->SetFocus();
  }
  void showElementEditor() override { events.push_back("showElementEditor"); }
  void hideElementEditor() override { events.push_back("hideElementEditor"); }
  void changedPage(int32_t index) override { events.push_back("changedPage " + std::to_string(index)); }
  void updatedSelObjectLocation() override { events.push_back("updatedSelObjectLocation"); }
  undoControlPtr undoEngine() override { return engine; }

  size_t count(const std::string& name) const {
    size_t n = 0;
    for (const std::string& e : events) n += e == name;
    return n;
  }
  bool saw(const std::string& name) const { return count(name) > 0; }

  // Rounded to 0.001.
  static std::string number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", v);
    std::string s = text;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s;
  }
};

// The editor, counting its paint passes.
class countingEditor : public pageLayout::cardEditor {
 public:
  int paints = 0;
  using cardEditor::KeyDown;
  using cardEditor::MouseDown;
  using cardEditor::MouseDrag;
  using cardEditor::MouseUp;

 protected:
  void Paint(const framework::ui::GraphicsPtr& g, const std::vector<QRect>& areas) override {
    ++paints;
    cardEditor::Paint(g, areas);
  }
};

// A card of four pages of the size, with the margin.
inline pageLayout::cardDocumentPtr makeCard(float width, float height, double margin = 0) {
  auto card = std::make_shared<pageLayout::cardDocument>();
  card->CreateNew();
  card->adjustPageSize(CoreGraphics::makeSize(width, height));
  card->setup->margin = margin;
  return card;
}

template <class Kind>
std::shared_ptr<Kind> place(const pageLayout::pagePtr& page, float x, float y, float w, float h) {
  auto e = std::make_shared<Kind>();
  e->setSizeFromRect(CoreGraphics::makeRect(x, y, w, h));
  page->addElement(e);
  return e;
}

// The colour of the backdrop tile the tests give the editor.
inline QColor backdropColour() { return QColor(200, 220, 240); }

// A uniform tile of 8 × 8 pixels as the "white-paper" image of the folder.
inline void writeTexture(const std::string& resources, QColor colour = backdropColour()) {
  QDir().mkpath(QString::fromStdString(resources + "/images"));
  QImage tile(8, 8, QImage::Format_RGB32);
  tile.fill(colour);
  tile.save(QString::fromStdString(resources + "/images/white-paper.png"), "PNG");
}

// An editor of the size with a bound card whose pages are 400 × 600 units
// and a paint pass done: scale 1, the page's origin at (10, 10) of the
// editor. The elements placed before bind() get the host's undo engine.
// The editor's resources folder holds a uniform backdrop tile.
struct editorSetup {
  explicit editorSetup(int width = 420, int height = 620, bool withTexture = true) {
    if (withTexture) writeTexture(folders.resources());
    pageLayout::registerElementKinds();
    pageLayout::registerImageKinds();
    tqNotificationCenter::resetForTests();
    pageLayout::cardEditor::resetSharedStateForTests();
    editor.resize(width, height);
    editor.setHost(&host);
  }
  ~editorSetup() {
    tqNotificationCenter::resetForTests();
    pageLayout::cardEditor::resetSharedStateForTests();
  }

  const pageLayout::pagePtr& page(size_t i = 0) const { return card->pages[i]; }
  template <class Kind>
  std::shared_ptr<Kind> add(float x, float y, float w, float h, size_t onPage = 0) {
    return place<Kind>(page(onPage), x, y, w, h);
  }
  // Binds the card, shows the editor and paints it once.
  void bind() {
    editor.myCard(card);
    editor.show();
    QApplication::processEvents();
    render();
  }
  QImage render(double ratio = 1) {
    QImage image(editor.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    editor.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
  }
  pageLayout::selectedPiecePtr selection() const { return card->selItem; }

  // Qt events at editor positions.
  bool mouse(QEvent::Type type, QPointF at, Qt::MouseButton button = Qt::LeftButton) {
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    input->button = type != QEvent::MouseButtonRelease;
    QMouseEvent event(type, at, editor.mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : button, held,
                      Qt::NoModifier);
    QApplication::sendEvent(&editor, &event);
    return event.isAccepted();
  }
  bool press(double x, double y, Qt::MouseButton button = Qt::LeftButton) {
    return mouse(QEvent::MouseButtonPress, {x, y}, button);
  }
  void drag(double x, double y) { mouse(QEvent::MouseMove, {x, y}); }
  void release(double x, double y) { mouse(QEvent::MouseButtonRelease, {x, y}); }
  // A click: press and release.
  bool click(double x, double y) {
    const bool taken = press(x, y);
    release(x, y);
    return taken;
  }
  bool key(int qtKey, const QString& text = QString()) {
    QKeyEvent event(QEvent::KeyPress, qtKey, Qt::NoModifier, text);
    QApplication::sendEvent(&editor, &event);
    return event.isAccepted();
  }

  testing_support::ScopedPreferences preferences;
  testing_support::ScopedAppFolders folders;
  testing_support::FakeInput input;
  recordingHost host;
  pageLayout::cardDocumentPtr card = makeCard(400, 600);
  countingEditor editor;
};

}  // namespace editor_fixtures
