// The window's clipboard and element commands on the real editor, model,
// undo engine and offscreen clipboard: copy and paste through the
// shortcuts, refused clipboard data, text pastes, duplicate, the stacking
// moves, cut with undo and redo, and the image commands.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTest>
#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "app/elementClipboard.h"
#include "bridge/cf/CFArray.h"
#include "bridge/cf/CoreFoundation.h"
#include "bridge/cocoa/Mervane2015Files.h"
#include "bridge/cocoa/Mervane2015VelaValue.h"
#include "elements/textCoreElement.h"
#include "graphics/GeometrySavedForm.h"
#include "images/graphicElement.h"
#include "model/elementFactory.h"
#include "model/selectedPiece.h"
#include "platform/framework/MemoryBlock.h"
#include "platform/framework/SystemLog.h"
#include "platform/runtime/Registry.h"
#include "tests/app/MainWindowProbe.h"

namespace {

using main_window_probe::windowSetup;
constexpr const char* kType = ::mainWindow::mainWindow::kElementClipboardType;

class MainWindowClipboardTest : public ::testing::Test {
 protected:
  windowSetup s;
  void SetUp() override {
    s.openCard();
    QApplication::clipboard()->clear();
  }
  void select(const pageLayout::elementPtr& e) {
    s.card->selItem = std::make_shared<pageLayout::selectedPiece>();
    s.card->selItem->piece = e;
    s.card->selItem->pageID = s.front()->ID;
  }
  pageLayout::elementPtr selected() const { return s.card->selItem ? s.card->selItem->piece : nullptr; }
  pageLayout::elementPtr addTextBox(const char* text) {
    auto box = std::dynamic_pointer_cast<pageLayout::textCoreElement>(
        pageLayout::createElementWithTypeID("pageLayout.textElement"));
    box->setSizeFromRect(CoreGraphics::makeRect(50, 300, 120, 80));
    box->Text(text);
    s.front()->addElement(box);
    box->undoEngine(s.engine());
    return box;
  }
  void putRawData(const std::string& bytes) {
    auto* data = new QMimeData;
    data->setData(kType, QByteArray(bytes.data(), qsizetype(bytes.size())));
    QApplication::clipboard()->setMimeData(data);
  }
  static std::string archiveOf(native::Object* root) {
    auto block =
        Mervane2015::VelaValue(Mervane2015::NSArchiveDataWithRootObject(root)).objectAs<framework::MemoryBlock>();
    return std::string(reinterpret_cast<const char*>(block->data()), block->size());
  }
  static framework::String id(const pageLayout::elementPtr& e) {
    return CoreFoundation::Value(e->settings(), "_objectID", framework::Variant()).stringValue();
  }
  static bool samePoint(const CoreGraphics::pointPtr& a, const CoreGraphics::pointPtr& b) {
    return std::abs(a->X - b->X) < 1e-3 && std::abs(a->Y - b->Y) < 1e-3;
  }
};

TEST_F(MainWindowClipboardTest, CopyAndPasteShortcutsLayACopyOnTop) {
  native::AutoreleasePool pool;
  s.show();
  const pageLayout::elementPtr box = addTextBox("Hello");
  box->rotation(30);
  select(box);
  QWidget* canvas = s.window->myEditor()->widget();
  s.window->activateWindow();
  canvas->setFocus();
  QTest::keyClick(canvas, Qt::Key_C, Qt::ControlModifier);
  const QMimeData* data = QApplication::clipboard()->mimeData();
  ASSERT_TRUE(data);
  EXPECT_EQ(data->formats(), QStringList{kType}) << "one format, no text or picture form";
  const QByteArray raw = data->data(kType);
  std::string reason;
  const CFDictionaryPtr decoded =
      ::mainWindow::elementClipboard::decode(std::string(raw.constData(), size_t(raw.size())), reason);
  ASSERT_TRUE(decoded) << reason;
  EXPECT_TRUE(decoded->DictionaryValue()->count() == box->settings()->DictionaryValue()->count());
  EXPECT_EQ(CoreFoundation::Value(decoded, "_objectID", framework::Variant()).stringValue(), id(box));

  QTest::keyClick(canvas, Qt::Key_V, Qt::ControlModifier);
  ASSERT_EQ(s.front()->item.size(), 7u);
  const pageLayout::elementPtr pasted = s.front()->item.back();
  EXPECT_EQ(CoreFoundation::Value(pasted->settings(), "type", framework::Variant()).stringValue(),
            framework::String("pageLayout.textElement"));
  EXPECT_TRUE(samePoint(pasted->topLeft, box->topLeft));
  EXPECT_TRUE(samePoint(pasted->bottomRight, box->bottomRight));
  EXPECT_FLOAT_EQ(pasted->rotation(), box->rotation());
  EXPECT_NE(id(pasted), id(box));
  EXPECT_EQ(selected(), pasted);
  EXPECT_EQ(s.engine()->getUndoMenuCaption(), framework::String("Undo \"Paste Text Box\""));
  s.window->_EditUndo_Action();
  EXPECT_EQ(s.front()->item.size(), 6u);
  EXPECT_EQ(s.front()->item.back(), box) << "only the paste is taken away";
}

TEST_F(MainWindowClipboardTest, PasteKeepsCoordinatesOnAnotherPageSize) {
  native::AutoreleasePool pool;
  for (const char* typeID : {"pageLayout.ovalCaption"}) {
    SCOPED_TRACE(typeID);
    pageLayout::elementPtr source = pageLayout::createElementWithTypeID(typeID);
    ASSERT_TRUE(source);
    source->setSizeFromRect(CoreGraphics::makeRect(300, 500, 200, 150));
    s.front()->addElement(source);
    source->undoEngine(s.engine());
    select(source);
    const CoreGraphics::pointPtr before = CoreGraphics::makePoint(source->topLeft->X, source->topLeft->Y);
    s.window->_EditCopy_Action();
    s.card->adjustPageSize(CoreGraphics::makeSize(200, 300));
    s.window->myEditor()->SelectPage(0);
    ASSERT_TRUE(s.window->_EditPaste_Action());
    const pageLayout::elementPtr pasted = s.front()->item.back();
    EXPECT_TRUE(samePoint(pasted->topLeft, before)) << "the archived position, partly off the smaller page";
    s.card->adjustPageSize(CoreGraphics::makeSize(400, 600));
  }
}

TEST_F(MainWindowClipboardTest, RefusedClipboardDataPastesNothing) {
  native::AutoreleasePool pool;
  const auto settingsWith = [&](const char* key, const framework::Variant& value) {
    const CFDictionaryPtr d = s.rectangle(0)->settings();
    CoreFoundation::Value(d, key) = value;
    return archiveOf(d->Handle());
  };
  auto array = std::make_shared<CFArray>();
  array->AddValue(std::make_shared<CFString>("x"));
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const struct {
    const char* name;
    std::string bytes;
    const char* reason;
  } table[] = {
      {"random bytes", std::string("\x13\x37 not an archive at all", 24), "damaged"},
      {"an array root", archiveOf(array->Handle()), "no dictionary"},
      {"an unknown type", settingsWith("type", framework::Variant(framework::String("pageLayout.noSuchThing"))),
       "\"type\""},
      {"a NaN corner",
       settingsWith("topLeft", framework::Variant(CoreGraphics::asCFArray(CoreGraphics::makePoint(nan, 4)))),
       "\"topLeft\""},
      {"an infinite rotation", settingsWith("rotation", framework::Variant(std::numeric_limits<double>::infinity())),
       "\"rotation\""},
      {"9 MiB", std::string(size_t(9) << 20, 'x'), "more than"},
      {"a class outside the allow-list",
       testing_support::readFile(testing_support::fixturesPath() + "/clipboard/rootOutsideAllowList.bplist"),
       "nothing that can be read"},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.name);
    putRawData(row.bytes);
    framework::SystemLog::Capture log;
    const size_t records = s.engine()->undoStack.size();
    EXPECT_FALSE(s.window->_EditPaste_Action());
    EXPECT_EQ(s.front()->item.size(), 5u);
    EXPECT_EQ(s.engine()->undoStack.size(), records);
    EXPECT_TRUE(log.contains("mainWindow._EditPaste_Action refused the clipboard data: ")) << log.lines().size();
    EXPECT_TRUE(log.contains(row.reason));
  }
}

TEST_F(MainWindowClipboardTest, TextMakesACentredTextBoxUnlessTheTextEditorHasFocus) {
  native::AutoreleasePool pool;
  QApplication::clipboard()->setText("Many happy returns");
  EXPECT_FALSE(s.window->_EditPaste_Action()) << "a text paste answers false";
  ASSERT_EQ(s.front()->item.size(), 6u);
  const auto box = std::dynamic_pointer_cast<pageLayout::textCoreElement>(s.front()->item.back());
  ASSERT_TRUE(box);
  EXPECT_EQ(box->Text(), framework::String("Many happy returns"));
  EXPECT_NEAR(box->center()->X, 200, 0.5);
  EXPECT_NEAR(box->center()->Y, 300, 0.5);
  EXPECT_EQ(s.engine()->getUndoMenuCaption(), framework::String("Undo \"Paste Text Box\""));

  s.show();
  s.window->myTextEditor()->setVisible(true);
  s.window->activateWindow();
  s.window->myTextEditor()->setFocus();
  ASSERT_TRUE(testing_support::processEventsUntil(
      [&] { return QApplication::focusWidget() == s.window->myTextEditor(); }, 3000));
  s.window->_EditPaste_Action();
  EXPECT_EQ(s.front()->item.size(), 6u) << "no element while the text editor is focused";
}

TEST_F(MainWindowClipboardTest, DuplicateNearTheEdgeIsMovedThenKeptOnThePage) {
  native::AutoreleasePool pool;
  const pageLayout::elementPtr corner = s.rectangle(4);
  corner->setSizeFromRect(CoreGraphics::makeRect(360, 560, 60, 60));
  select(corner);
  const size_t records = s.engine()->undoStack.size();
  s.window->_ElementDuplicate_Action();
  ASSERT_EQ(s.front()->item.size(), 6u);
  const pageLayout::elementPtr copy = s.front()->item.back();
  EXPECT_EQ(s.engine()->undoStack.size(), records + 1) << "one item";
  EXPECT_EQ(s.engine()->getUndoMenuCaption(), framework::String("Undo \"Duplicate ") + copy->elementTitle() + "\"");
  EXPECT_NEAR(corner->center()->X, 390, 0.01) << "the original stays";
  EXPECT_GT(copy->center()->X, 390.5f) << "moved right";
  EXPECT_GT(copy->center()->Y, 590.5f) << "moved down";
  EXPECT_LE(copy->center()->X, 400.01f) << "then kept on the page, not at 410";
  EXPECT_LE(copy->center()->Y, 600.01f);
}

TEST_F(MainWindowClipboardTest, StackingMovesByPosition) {
  native::AutoreleasePool pool;
  using W = ::mainWindow::mainWindow;
  const struct {
    const char* name;
    bool (W::*command)();
    size_t from;
    size_t to;
  } table[] = {
      {"bottom to back", &W::_ElementMovetoBack_Action, 0, 0},
      {"bottom backwards", &W::_ElementMoveBackwards_Action, 0, 0},
      {"bottom forwards", &W::_ElementMoveForwards_Action, 0, 1},
      {"bottom to front", &W::_ElementMovetoFront_Action, 0, 4},
      {"middle to back", &W::_ElementMovetoBack_Action, 2, 0},
      {"middle backwards", &W::_ElementMoveBackwards_Action, 2, 1},
      {"middle forwards", &W::_ElementMoveForwards_Action, 2, 3},
      {"middle to front", &W::_ElementMovetoFront_Action, 2, 4},
      {"top to back", &W::_ElementMovetoBack_Action, 4, 0},
      {"top backwards", &W::_ElementMoveBackwards_Action, 4, 3},
      {"top forwards", &W::_ElementMoveForwards_Action, 4, 4},
      {"top to front", &W::_ElementMovetoFront_Action, 4, 4},
  };
  const auto original = s.front()->item;
  for (const auto& row : table) {
    SCOPED_TRACE(row.name);
    s.front()->item = original;
    const pageLayout::elementPtr moved = s.rectangle(row.from);
    select(moved);
    const size_t records = s.engine()->undoStack.size();
    EXPECT_TRUE((s.window.get()->*row.command)());
    EXPECT_EQ(s.front()->item[row.to], moved);
    EXPECT_EQ(s.engine()->undoStack.size(), records + (row.from != row.to ? 1 : 0));
  }
}

TEST_F(MainWindowClipboardTest, CutUndoRedoAndDeleteCaptions) {
  native::AutoreleasePool pool;
  const pageLayout::elementPtr third = s.rectangle(2);
  select(third);
  s.window->_EditCut_Action();
  EXPECT_EQ(s.front()->item.size(), 4u);
  EXPECT_EQ(s.engine()->getUndoMenuCaption(), framework::String("Undo \"Cut ") + third->elementTitle() + "\"");
  EXPECT_TRUE(QApplication::clipboard()->mimeData()->hasFormat(kType));
  s.window->_EditUndo_Action();
  EXPECT_EQ(s.front()->item[2], third) << "back at its index";
  s.window->_EditRedo_Action();
  EXPECT_EQ(s.front()->item.size(), 4u);

  const pageLayout::elementPtr box = addTextBox("Bye");
  select(box);
  s.window->_EditClear_Action();
  EXPECT_EQ(s.engine()->getUndoMenuCaption(), framework::String("Undo \"Delete Text Box\""));
}

TEST_F(MainWindowClipboardTest, RevealAnswersForImageElementsOnly) {
  native::AutoreleasePool pool;
  const pageLayout::elementPtr photo = std::make_shared<pageLayout::graphicElement>();
  photo->setSizeFromRect(CoreGraphics::makeRect(10, 10, 50, 50));
  s.front()->addElement(photo);
  select(photo);
  EXPECT_TRUE(s.window->_ElementRevealinFinder_Action()) << "an image element without an image";
  select(s.rectangle(0));
  EXPECT_FALSE(s.window->_ElementRevealinFinder_Action()) << "a shape";
}

}  // namespace
