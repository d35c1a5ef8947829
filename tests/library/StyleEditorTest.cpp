// The style editor driven as the author drives it: what a new style shows,
// the preview's placing, Cancel and Save with the stored info text, the
// library files Save writes and the message when they cannot be written.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bridge/cf/CFPreferences.h"
#include "library/styleEditor.h"
#include "platform/coregraphics/CGImage.h"
#include "platform/framework/ui/MsgBox.h"
#include "tests/library/StyleLibraryFixtures.h"
#include "tests/support/FakeInput.h"
#include "tests/support/ListClicks.h"
#include "tests/support/ScopedPreferences.h"

namespace {

using styleEditor::styleEditor;

CoreGraphics::imagePtr solidImage(int width, int height, QColor colour) {
  QImage pixels(width, height, QImage::Format_RGB32);
  pixels.fill(colour);
  return std::make_shared<CoreGraphics::image>(coregraphics::CGImageCreateWithQImage(pixels), false);
}

class StyleEditor : public style_fixtures::styleLibraryTest {
 protected:
  void SetUp() override {
    styleLibraryTest::SetUp();
    for (const auto& record : jollipostTheme::item)
      stylesManagement::theme.push_back(std::make_shared<stylesManagement::styleTheme>(record));
  }

  // A style as the main window makes it: every field zero or empty, the
  // window's title as its name, a 256 x 180 preview.
  static stylesManagement::stylePtr newStyle(const std::string& name = "Untitled Card") {
    auto s = std::make_shared<stylesManagement::style>();
    s->objectID = 4242;
    s->name = name;
    s->preview(solidImage(256, 180, Qt::red));
    return s;
  }

  // Runs createNewStyle; `inside` runs while the editor is open, then
  // Escape closes it unless `inside` closed it.
  static bool whileShown(styleEditor& editor, const stylesManagement::stylePtr& s,
                         const std::function<void(styleEditor&)>& inside) {
    QTimer::singleShot(0, &editor, [&editor, inside] {
      inside(editor);
      if (editor.isVisible()) QTest::keyClick(&editor, Qt::Key_Escape);
    });
    return editor.createNewStyle(s);
  }

  static int32_t rowOfTheme(styleEditor& editor, const std::string& id) {
    for (int32_t row = 0; row < editor.themes()->listCount(); ++row)
      if (editor.themes()->cell(row, 1) == id) return row;
    return -1;
  }

  static std::string storedInfo() {
    return CFPreferences::StringValue(styleEditor::kDefaultInfoKey, framework::String("<none>")).toUTF8();
  }

  testing_support::ScopedPreferences preferences;
  framework::ui::MsgBoxRecorder boxes;
};

TEST_F(StyleEditor, ANewStyleShowsTheDefaultsItsNameAndTheStoredInfo) {
  CFPreferences::StringValue(styleEditor::kDefaultInfoKey) = framework::String("Made by me");
  styleEditor editor;
  std::vector<std::string> shown;
  int32_t checked = 0;
  bool postCard = true;
  whileShown(editor, newStyle(), [&](styleEditor& e) {
    for (auto* menu : {e.sortRating(), e.appVersion(), e.styleDatabase(), e.edition()}) shown.push_back(menu->text());
    shown.push_back(e.styleName()->text());
    shown.push_back(e.styleInfo()->text());
    for (int32_t row = 0; row < e.themes()->listCount(); ++row) checked += e.themes()->cellCheck(row, 0);
    postCard = e.singlePagePostCard()->value();
  });
  EXPECT_EQ(shown, (std::vector<std::string>{"AWESOME", "1.0.0", "My Library", "All Editions", "Untitled Card",
                                             "Made by me"}));
  EXPECT_EQ(checked, 0);
  EXPECT_FALSE(postCard);
  EXPECT_EQ(editor.themes()->listCount(), int32_t(stylesManagement::theme.size()));
  EXPECT_EQ(editor.styleName()->cueText(), "Style Name");
  EXPECT_EQ(editor.styleInfo()->cueText(), "Style Info");

  int32_t doubled = 0;
  for (int32_t r = 0; r < editor.themes()->listCount(); ++r) {
    const auto& record = jollipostTheme::item[size_t(r)];
    if (record->name.find("&&") == std::string::npos) continue;
    ++doubled;
    EXPECT_EQ(editor.themes()->cell(r, 0).find("&&"), std::string::npos);
    EXPECT_NE(editor.themes()->cell(r, 0).find(" & "), std::string::npos);
    EXPECT_EQ(rowOfTheme(editor, record->ID), r);
  }
  EXPECT_GT(doubled, 0) << "a theme title holds a doubled ampersand";
}

TEST_F(StyleEditor, ThePreviewKeepsItsProportionsAndIsCentred) {
  struct previewCase {
    int32_t width, height;
    float left, top, drawnWidth, drawnHeight;
  };
  const std::vector<previewCase> cases = {
      {256, 180, 0, 83.0859375f, 361, 253.828125f},
      {180, 256, 32.84375f, 0, 295.3125f, 420},
      {256, 256, 0, 29.5f, 361, 361},
      {722, 840, 0, 0, 361, 420},
  };
  styleEditor editor;
  for (const previewCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    const CoreGraphics::rect drawn = editor.previewRect(c.width, c.height);
    EXPECT_FLOAT_EQ(drawn.x, c.left);
    EXPECT_FLOAT_EQ(drawn.y, c.top);
    EXPECT_FLOAT_EQ(drawn.width, c.drawnWidth);
    EXPECT_FLOAT_EQ(drawn.height, c.drawnHeight);
  }
}

TEST_F(StyleEditor, TheCanvasShowsTheIconBetweenTransparentBands) {
  styleEditor editor;
  editor.displayStyle(newStyle());
  editor.show();
  QApplication::processEvents();
  QImage canvas(editor.Canvas1()->QWidget::size(), QImage::Format_ARGB32);
  canvas.fill(Qt::transparent);
  editor.Canvas1()->render(&canvas, QPoint(), QRegion(), QWidget::DrawChildren);
  ASSERT_EQ(canvas.size(), QSize(361, 420));
  for (int y : {0, 40, 82, 337, 380, 419}) EXPECT_EQ(canvas.pixelColor(180, y).alpha(), 0) << "y " << y;
  for (int y : {84, 200, 335}) {
    const QColor c = canvas.pixelColor(180, y);
    EXPECT_TRUE(c.alpha() == 255 && c.red() > 200 && c.green() < 60) << "y " << y;
  }
  editor.grab().save(QString::fromStdString(scratch("styleEditor.png")));
  if (const char* keep = std::getenv("MERROWICK_KEEP_GRABS")) editor.grab().save(QString(keep) + "/styleEditor.png");
  editor.close();
}

TEST_F(StyleEditor, CancelAddsNothingYetKeepsATypedInfoAndAnEmptyInfoKeepsTheStoredOne) {
  styleEditor cancelled;
  const auto dropped = newStyle();
  EXPECT_FALSE(whileShown(cancelled, dropped, [](styleEditor& e) {
    e.styleInfo()->setFocus();
    QTest::keyClicks(e.styleInfo(), "Typed info");
    QTest::mouseClick(e.cancelButton(), Qt::LeftButton);
  }));
  EXPECT_TRUE(stylesManagement::item.empty());
  EXPECT_TRUE(dropped->themes.empty());
  EXPECT_FALSE(std::filesystem::exists(userIndex()));
  EXPECT_EQ(storedInfo(), "Typed info");

  styleEditor emptied;
  EXPECT_TRUE(whileShown(emptied, newStyle(), [](styleEditor& e) {
    e.styleInfo()->setText("");
    QTest::mouseClick(e.saveButton(), Qt::LeftButton);
  }));
  EXPECT_EQ(storedInfo(), "Typed info");
}

TEST_F(StyleEditor, SaveFilesTheStyleUnderTheCheckedThemesAndWritesItsPreviewAndTheIndex) {
  struct saveCase {
    const char* name;
    std::vector<size_t> themes;
  };
  for (const saveCase& c : {saveCase{"two themes", {1, 3}}, saveCase{"no theme", {}}}) {
    SCOPED_TRACE(c.name);
    stylesManagement::resetForTests();
    for (const auto& record : jollipostTheme::item)
      stylesManagement::theme.push_back(std::make_shared<stylesManagement::styleTheme>(record));
    std::filesystem::remove_all(userFolder());
    testing_support::FakeInput input;
    input.advance(600);
    const auto s = newStyle("");
    styleEditor editor;
    EXPECT_TRUE(whileShown(editor, s, [&](styleEditor& e) {
      e.styleName()->setFocus();
      QTest::keyClicks(e.styleName(), "Sunny Day");
      for (size_t t : c.themes) list_clicks::clickCheck(e.themes(), int32_t(t), 0);
      QTest::mouseClick(e.saveButton(), Qt::LeftButton);
    }));
    EXPECT_TRUE(boxes.texts().empty());
    EXPECT_TRUE(std::filesystem::exists(userFolder() + "/4242/preview.jpg"));
    EXPECT_EQ(stylesManagement::updatedStyleListTicks(), input->ticks);
    const CFArrayPtr entries = style_fixtures::readIndex(userIndex());
    ASSERT_TRUE(entries);
    ASSERT_EQ(entries->Count(), 1);
    EXPECT_EQ(CoreFoundation::Value(style_fixtures::entryAt(entries, 0), "name", framework::Variant(""))
                  .stringValue()
                  .toUTF8(),
              "Sunny Day");
    for (size_t t = 0; t < stylesManagement::theme.size(); ++t) {
      const auto& filed = stylesManagement::theme[t]->item;
      const bool listed = std::find(filed.begin(), filed.end(), s) != filed.end();
      EXPECT_EQ(listed, std::find(c.themes.begin(), c.themes.end(), t) != c.themes.end()) << "theme " << t;
    }
    ASSERT_TRUE(stylesManagement::allStyles);
    EXPECT_EQ(stylesManagement::allStyles->item, std::vector<stylesManagement::stylePtr>{s});

    // The index read back at the next start files it the same way.
    stylesManagement::resetForTests();
    for (const auto& record : jollipostTheme::item)
      stylesManagement::theme.push_back(std::make_shared<stylesManagement::styleTheme>(record));
    stylesManagement::loadLibrary(stylesManagement::userLibraryFolder());
    ASSERT_EQ(stylesManagement::item.size(), size_t(1));
    const auto loaded = stylesManagement::item.front();
    std::vector<size_t> filedUnder;
    for (size_t t = 0; t < stylesManagement::theme.size(); ++t) {
      const auto& filed = stylesManagement::theme[t]->item;
      if (std::find(filed.begin(), filed.end(), loaded) != filed.end()) filedUnder.push_back(t);
    }
    EXPECT_EQ(filedUnder, c.themes);
    stylesManagement::sort();
    ASSERT_TRUE(stylesManagement::allStyles);
    EXPECT_EQ(stylesManagement::allStyles->item, std::vector<stylesManagement::stylePtr>{loaded});
  }
}

TEST_F(StyleEditor, ALibraryThatCannotBeWrittenIsNamedAndTheStyleStaysForThisRun) {
  writeAppIndex({});
  framework::FolderItem::setWriteableCheck([](const std::string&) { return false; });
  {
    styleEditor refused;
    EXPECT_FALSE(refused.styleDatabase()->rowEnabled(1)) << "the application library takes no style";
  }
  framework::FolderItem::setWriteableCheck([](const std::string&) { return true; });
  {
    styleEditor allowed;
    EXPECT_TRUE(allowed.styleDatabase()->rowEnabled(1));
  }
  framework::FolderItem::setWriteableCheck(nullptr);

  struct blockedCase {
    const char* name;
    std::function<void()> block;
  };
  const std::vector<blockedCase> cases = {
      {"a file where the style's folder goes",
       [this] {
         style_fixtures::makeFolders(userFolder());
         testing_support::writeFile(userFolder() + "/4242", "in the way");
       }},
      {"a folder where the user index goes", [this] { style_fixtures::makeFolders(userIndex()); }},
  };
  for (const blockedCase& c : cases) {
    SCOPED_TRACE(c.name);
    stylesManagement::resetForTests();
    for (const auto& record : jollipostTheme::item)
      stylesManagement::theme.push_back(std::make_shared<stylesManagement::styleTheme>(record));
    std::filesystem::remove_all(userFolder());
    c.block();
    framework::ui::MsgBoxRecorder recorded;
    const auto s = newStyle("Blocked");
    styleEditor editor;
    EXPECT_TRUE(whileShown(editor, s, [](styleEditor& e) { QTest::mouseClick(e.saveButton(), Qt::LeftButton); }));
    ASSERT_EQ(recorded.texts().size(), size_t(1));
    EXPECT_EQ(recorded.texts()[0].rfind("Unable to save the style \"Blocked\".", 0), size_t(0)) << recorded.texts()[0];
    EXPECT_NE(recorded.texts()[0].find("styleLibrary"), std::string::npos) << recorded.texts()[0];
    EXPECT_EQ(stylesManagement::styleViaID(4242), s);
    EXPECT_TRUE(s->preview()) << "a preview not written stays in memory";
  }
}

}  // namespace
