// The add-graphics dialog driven as the user drives it: its rows, the
// stored choices, the quality field, the check boxes and Add over a user
// library of the test's own.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "bridge/cf/CFDictionary.h"
#include "bridge/cf/CFNumber.h"
#include "bridge/cf/CFPreferences.h"
#include "bridge/cf/CFString.h"
#include "bridge/cf/CoreFoundation.h"
#include "bridge/cocoa/Mervane2015Paths.h"
#include "library/addToLibrary.h"
#include "platform/framework/SystemLog.h"
#include "platform/framework/ui/MessageDialog.h"
#include "tests/images/ImageLibraryFixtures.h"
#include "tests/support/ListClicks.h"
#include "tests/support/ScopedPreferences.h"

namespace {

using addToLibrary::addToLibrary;

class AddToLibrary : public library_fixtures::libraryTest {
 protected:
  void SetUp() override {
    libraryTest::SetUp();
    imageManagement::init();
  }
  void TearDown() override {
    if (addToLibrary* left = addToLibrary::existing()) delete left;
    libraryTest::TearDown();
  }

  // A reference to a file of that name in the scratch folder (a real PNG
  // for ".png", else the bytes given).
  imageManagement::imageRefPtr reference(const std::string& name, const std::string& bytes = "bytes") {
    const std::string path = scratch(name);
    if (name.size() > 4 && name.substr(name.size() - 4) == ".png")
      library_fixtures::writePicture(path, "pngsave");
    else
      testing_support::writeFile(path, bytes);
    auto ref = std::make_shared<imageManagement::imageRef>();
    ref->file = framework::FolderItem::create(path);
    ref->UUID = "REF-" + std::to_string(++made_);
    ref->location = "file";
    return ref;
  }

  // Shows the dialog; `inside` runs while it is open, then Escape closes
  // it unless `inside` closed it. Answers performAdd's result.
  static bool whileShown(const std::function<void(addToLibrary*)>& inside) {
    addToLibrary* dialog = addToLibrary::instance();
    QTimer::singleShot(0, dialog, [dialog, inside] {
      inside(dialog);
      if (addToLibrary::existing() == dialog && dialog->isVisible()) QTest::keyClick(dialog, Qt::Key_Escape);
    });
    return dialog->performAdd();
  }

  testing_support::ScopedPreferences preferences;
  int made_ = 0;
};

TEST_F(AddToLibrary, ARowPresetsItsBoxesFromTheFileTypeAndTheCall) {
  struct rowCase {
    const char* file;
    bool mask;
    bool recompress;
  };
  const std::vector<rowCase> cases = {
      {"paper.pdf", false, false}, {"picture.png", true, true}, {"photo.jpg", false, true}, {"scan.tiff", true, true}};
  addToLibrary* dialog = addToLibrary::instance();
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].file);
    const auto ref = reference(cases[i].file, i == 0 ? "%PDF-1.4\n%%EOF\n" : "bytes");
    dialog->addFile(ref, cases[i].mask);
    const int32_t row = int32_t(i);
    EXPECT_EQ(dialog->fileList()->cell(row, 0), cases[i].file);
    EXPECT_EQ(dialog->recompressFile(row), cases[i].recompress);
    EXPECT_EQ(dialog->fileIsMask(row), cases[i].mask);
    EXPECT_EQ(dialog->file(row), ref);
    EXPECT_EQ(dialog->fileList()->cellHelpTag(row, 0), Mervane2015::prettyPath(ref->file->nativePath()).toUTF8());
  }
  EXPECT_EQ(dialog->fileCount(), 4);
  EXPECT_THROW(dialog->file(4), framework::OutOfBoundsException);
  EXPECT_THROW(dialog->addFile(nullptr, false), framework::NilObjectException);
  dialog->addFile(std::make_shared<imageManagement::imageRef>(), false);
  EXPECT_EQ(dialog->fileCount(), 4) << "a reference without a file adds no row";
}

TEST_F(AddToLibrary, TheSameReferenceIsListedOnceAndAnotherReferenceToTheFileAgain) {
  addToLibrary* dialog = addToLibrary::instance();
  const auto first = reference("one.png");
  framework::SystemLog::Capture log;
  dialog->addFile(first, false);
  dialog->addFile(first, false);
  EXPECT_EQ(dialog->fileCount(), 1);
  EXPECT_EQ(log.count("addToLibrary.addFileThere is already a reference for the file \"" + first->file->nativePath() +
                      "\" in the import list."),
            1);
  auto second = std::make_shared<imageManagement::imageRef>();
  second->file = first->file;
  second->UUID = "SECOND-UUID";
  dialog->addFile(second, false);
  EXPECT_EQ(dialog->fileCount(), 2);
  EXPECT_EQ(log.count("addToLibrary.addFileSECOND-UUID"), 1);
}

TEST_F(AddToLibrary, TheStoredChoicesSelectTheThemeAndTheQuality) {
  struct storedCase {
    const char* name;
    CFTypePtr stored;
    size_t theme;
    float quality;
  };
  const auto choices = [](int32_t theme, float quality) {
    auto d = std::make_shared<CFDictionary>();
    CoreFoundation::Value(d, "selectedTheme") = framework::Variant(theme);
    CoreFoundation::Value(d, "quality") = framework::Variant(quality);
    return d;
  };
  const std::vector<storedCase> cases = {
      {"nothing", nullptr, 0, 0.25f},
      {"the third theme at 40", choices(2, 40), 2, 0.4f},
      {"a position beyond the themes", choices(99, 40), 0, 0.4f},
      {"no dictionary", std::make_shared<CFString>(framework::String("odd")), 0, 0.25f},
  };
  for (const storedCase& c : cases) {
    SCOPED_TRACE(c.name);
    CFPreferences::SetValue(std::make_shared<CFString>(framework::String("graphicsImporter")), c.stored);
    imageManagement::libraryThemePtr theme;
    float quality = -1;
    EXPECT_FALSE(whileShown([&](addToLibrary* dialog) {
      theme = dialog->selectedTheme();
      quality = dialog->compressionQuality();
    }));
    EXPECT_EQ(theme, imageManagement::theme.at(c.theme));
    EXPECT_FLOAT_EQ(quality, c.quality);
  }
}

TEST_F(AddToLibrary, EscapeStoresTheChoicesForTheNextUseAndReturnWithoutRowsAdds) {
  EXPECT_FALSE(whileShown([](addToLibrary* dialog) {
    dialog->PopupMenu1()->setListIndex(2);
    dialog->quality()->setValue(40);
  }));
  const auto stored =
      CFType::CreateCorrectCFType(
          CFPreferences::CopyAppValue(std::make_shared<CFString>(framework::String("graphicsImporter"))), false)
          .objectAs<CFDictionary>();
  ASSERT_TRUE(stored);
  EXPECT_EQ(CoreFoundation::Value(stored, "selectedTheme", framework::Variant(-1)).int32Value(), 2);
  EXPECT_EQ(CoreFoundation::Value(stored, "quality", framework::Variant(-1)).doubleValue(), 40);

  int32_t shownTheme = -1;
  std::string shownQuality;
  EXPECT_TRUE(whileShown([&](addToLibrary* dialog) {
    shownTheme = dialog->PopupMenu1()->listIndex();
    shownQuality = dialog->quality()->TextField1()->text();
    QTest::keyClick(dialog, Qt::Key_Return);
  }));
  EXPECT_EQ(shownTheme, 2);
  EXPECT_EQ(shownQuality, "40");
  EXPECT_EQ(addToLibrary::existing(), nullptr) << "a closed dialog ends its instance";
}

TEST_F(AddToLibrary, TheTypedQualityIsHeldToTheScaleAndTextThatIsNoNumberGivesZero) {
  struct typedCase {
    const char* typed;
    float quality;
  };
  for (const typedCase& c : {typedCase{"150", 1.0f}, typedCase{"abc", 0.0f}, typedCase{"7", 0.07f}}) {
    SCOPED_TRACE(c.typed);
    float quality = -1;
    whileShown([&](addToLibrary* dialog) {
      framework::ui::TextField* field = dialog->quality()->TextField1();
      field->setFocus();
      field->selectAll();
      QTest::keyClick(field, Qt::Key_Backspace);
      QTest::keyClicks(field, c.typed);
      quality = dialog->compressionQuality();
    });
    EXPECT_FLOAT_EQ(quality, c.quality);
  }
}

TEST_F(AddToLibrary, TheQueriesReadTheTickedBoxesAndAFreshUseStartsEmpty) {
  const auto a = reference("a.png");
  const auto b = reference("b.png");
  std::vector<bool> recompress, masks;
  addToLibrary::instance()->addFile(a, false);
  addToLibrary::instance()->addFile(b, true);
  whileShown([&](addToLibrary* dialog) {
    list_clicks::clickCheck(dialog->fileList(), 0, 2);
    list_clicks::clickCheck(dialog->fileList(), 1, 3);
    list_clicks::clickCheck(dialog->fileList(), 0, 3);
    for (int32_t row = 0; row < dialog->fileCount(); ++row) {
      recompress.push_back(dialog->recompressFile(row));
      masks.push_back(dialog->fileIsMask(row));
    }
  });
  EXPECT_EQ(recompress, (std::vector<bool>{false, true}));
  EXPECT_EQ(masks, (std::vector<bool>{true, false}));

  int32_t rows = -1, themes = -1;
  whileShown([&](addToLibrary* dialog) {
    rows = dialog->fileCount();
    themes = dialog->PopupMenu1()->listCount();
  });
  EXPECT_EQ(rows, 0);
  EXPECT_EQ(themes, int32_t(imageManagement::theme.size()));
}

TEST_F(AddToLibrary, AddFilesThePicturesInTheChosenThemeAndACopyThatRaisesLeavesTheDialogOpen) {
  const auto picture = reference("picture.png");
  addToLibrary::instance()->addFile(picture, false);
  EXPECT_TRUE(whileShown([](addToLibrary* dialog) {
    dialog->PopupMenu1()->setListIndex(2);
    QTest::mouseClick(dialog->useButton(), Qt::LeftButton);
  }));
  const auto third = imageManagement::theme.at(2);
  const std::string expected = users(third->theme->ID + "/" + picture->UUID.toUTF8() + ".jp2");
  EXPECT_TRUE(std::filesystem::exists(expected)) << expected;
  EXPECT_EQ(picture->file->nativePath(), expected);
  ASSERT_FALSE(third->item.empty());
  EXPECT_EQ(third->item.back(), picture);

  // A reference that has lost its file by the time of the copy makes it raise.
  addToLibrary::instance()->addFile(reference("lost.png"), false);
  testing_support::UnhandledProbe probe;
  framework::ui::MessageDialogRecorder boxes;
  bool stayedOpen = false;
  EXPECT_FALSE(whileShown([&](addToLibrary* dialog) {
    dialog->file(0)->file = nullptr;
    QTest::mouseClick(dialog->useButton(), Qt::LeftButton);
    stayedOpen = dialog->isVisible() && !dialog->didAdd;
  }));
  EXPECT_TRUE(stayedOpen);
  EXPECT_FALSE(probe.classNames.empty());
}

TEST_F(AddToLibrary, RowsAreFortyHighInFixedColumnsWithAlternatingBackgrounds) {
  addToLibrary* dialog = addToLibrary::instance();
  dialog->addFile(reference("a.png"), false);
  dialog->addFile(reference("b.png"), false);
  dialog->show();
  QApplication::processEvents();
  framework::ui::Listbox* list = dialog->fileList();
  EXPECT_EQ(list->visualItemRect(list->topLevelItem(0)).height(), 40);
  QHeaderView* header = list->header();
  EXPECT_EQ(header->sectionSize(1), 150);
  EXPECT_EQ(header->sectionSize(2), 50);
  EXPECT_EQ(header->sectionSize(3), 50);
  EXPECT_EQ(header->sectionSize(0), list->viewport()->width() - 250);
  for (int column = 0; column < 4; ++column) EXPECT_EQ(header->sectionResizeMode(column), QHeaderView::Fixed);

  const QImage shot = dialog->grab().toImage();
  shot.save(QString::fromStdString(scratch("addToLibrary.png")));
  if (const char* keep = std::getenv("MERROWICK_KEEP_GRABS")) shot.save(QString(keep) + "/addToLibrary.png");
  const QImage rows = list->viewport()->grab().toImage();
  const int x = header->sectionPosition(1) + 140;
  EXPECT_NE(rows.pixel(x, 20), rows.pixel(x, 60)) << "the rows' backgrounds alternate";
  dialog->close();
}

}  // namespace
