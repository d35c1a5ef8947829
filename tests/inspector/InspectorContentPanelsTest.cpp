// The text, photo, graphic and card options panels: their records, their
// fills, the open in-place text field kept in step, and the card's setup
// changed through the page layout panel seam.
#include <gtest/gtest.h>

#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QMenu>
#include <QPageLayout>
#include <QShowEvent>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bridge/cf/CoreFoundation.h"
#include "bridge/cf/WrapperCast.h"
#include "bridge/cocoa/NSFontManager.h"
#include "bridge/cocoa/NSPrintInfo.h"
#include "bridge/cocoa/PixelbraePicture.h"
#include "bridge/cocoa/tarnwellControls.h"
#include "bridge/cocoa/tarnwellFonts.h"
#include "editor/textEditor.h"
#include "elements/squarePiece.h"
#include "elements/textElement.h"
#include "images/graphicElement.h"
#include "images/imageManagement.h"
#include "images/openFile.h"
#include "images/photoElement.h"
#include "inspector/effectListWindow.h"
#include "model/cardSetup.h"
#include "platform/framework/FolderItem.h"
#include "platform/framework/ui/FileDialog.h"
#include "platform/framework/ui/Label.h"
#include "platform/framework/ui/MessageDialog.h"
#include "platform/framework/ui/Picture.h"
#include "platform/native/NSColorPanel.h"
#include "platform/native/NSControls.h"
#include "platform/native/NSPageLayout.h"
#include "platform/native/NSPrintInfo.h"
#include "platform/native/PrintInfoPaper.h"
#include "tests/inspector/InspectorHost.h"
#include "tests/support/ImageFixtures.h"
#include "tests/ui/GridFixtures.h"
#include "ui/staticProgressWindow.h"

namespace {

// The only face of its family. The family's name is asked of the font manager in cardyFamily()
// instead of being written out a second time.
constexpr const char* kFixtureFace = "CardyHand-Regular";

// The fixture face registered and the font catalogue read while the
// resources folder is still the staged one, before any host points it at a
// folder of its own: the substitute families are then listed for the whole
// program.
class fontsFirst : public ::testing::Environment {
 public:
  // GoogleTest runs this once before the first test of the program. A fatal failure here keeps the
  // tests from running, so they do not meet a catalogue that lacks the fixture face or the
  // substitute family.
  void SetUp() override {
    ASSERT_TRUE(NSFontManager().registerFontsInFolder(
        framework::FolderItem::create(testing_support::fixturesPath() + "/fonts"), NSFontManager::scopeProcess));
    ASSERT_FALSE(NSFontManager().membersofFontFamily("Noteworthy") == nullptr);
  }
};
::testing::Environment* const fonts = ::testing::AddGlobalTestEnvironment(new fontsFirst);

// The host with the in-place text field over its editor, and card setup
// records performed as the main window performs them.
struct contentHost : inspector_fixtures::inspectorHost {
  contentHost() {
    setup.host.field = &field;
    setup.host.editor = &setup.editor;
    // The handler puts the recorded value back and returns the value it replaced, so that the
    // engine can reverse the step later. It knows two actions, a whole card setup and a single
    // property, and refills the inspector after either, since the values change behind its
    // controls.
    setup.host.engine->setActionHandler([this](undoControl& e, const undoItemPtr& item, bool) {
      if (item->action == framework::String("cardDocumentWindow.editCardSetup")) {
        // Taken before the recorded settings go in, because this is the value handed back for the
        // opposite step.
        const CFDictionaryPtr now = setup.card->setup->settings();
        setup.card->setup->settings(item->Value.objectAs<CFDictionary>());
        // Setting the same object again makes the card take up the restored settings; the undo
        // tests below compare page sizes that depend on them.
        setup.card->setCardSetup(setup.card->setup);
        inspector.editElement(nullptr, this);
        return framework::Variant(now);
      }
      // Any other action changes nothing and is answered with a null variant.
      if (item->action != framework::String("objectChangeProperty")) return framework::Variant();
      framework::Variant answer = e.swapValue(item);
      // Without a bound element there is nothing to refill here, and passing null would bring up
      // the card options.
      if (inspector.myElement()) inspector.editElement(inspector.myElement(), this);
      return answer;
    });
  }
  pageLayout::textEditor* myTextEditor() override { return &field; }
  void updateAvailablePages() override { ++pageUpdates; }

  // The element is added before start(), so the first one is already on the page when the editor
  // is bound. Later calls find the host started and just switch the inspector to the new element.
  template <class Kind>
  std::shared_ptr<Kind> show(float x = 40, float y = 40, float w = 200, float h = 100) {
    auto e = setup.add<Kind>(x, y, w, h);
    start();
    inspector.editElement(e, this);
    return e;
  }
  // Binding and opening happen once per host, which lets show() be called repeatedly, also after a
  // test has called start() itself.
  void start() {
    if (bound) return;
    setup.bind();
    open();
    bound = true;
  }
  // The rectangle is fixed and does not follow the element's frame. What the tests rely on is the
  // scale, read from the editor at the moment of opening, which turns the element's text size into
  // the field's.
  void openField(const std::shared_ptr<pageLayout::textCoreElement>& text) {
    setup.host.showTextEditor(text, CoreGraphics::makeRect(50, 50, 200, 100), setup.editor.previewScale());
  }
  const std::vector<undoItemPtr>& stack() const { return setup.host.engine->undoStack; }
  undoItemPtr pending() const { return inspector.undoEngine()->currentUndo; }
  // Every record made so far, the pending one committed.
  size_t records() {
    // Counting has a side effect: after this commit the next edit opens a new record instead of
    // joining the previous one.
    inspector.undoEngine()->commitPending();
    return stack().size();
  }

  // The base class holds the editor, so the editor exists before the field that is given its
  // address and is destroyed after it.
  pageLayout::textEditor field{&setup.editor};
  int pageUpdates = 0;
  bool bound = false;
};

// Selecting everything first makes the typed text replace the shown value, which can carry a unit
// as in "400 %"; Return then ends the entry.
void type(unitControl::unitControl* field, const char* text) {
  field->tf()->setFocus();
  field->tf()->selectAll();
  QTest::keyClicks(field->tf(), text);
  QTest::keyClick(field->tf(), Qt::Key_Return);
}

// The colour panel is shared, so the well has to be activated first; otherwise the colour would go
// to whichever well was active before.
void pick(NSColorWell* well, QColor colour) {
  well->activate();
  native::NSColorPanel::shared()->dialog()->setCurrentColor(colour);
}

// A real mouse click in the middle of the segment, so the control's own hit testing and action run
// as they do for a user.
void clickSegment(framework::ui::SegmentedControl* control, int segment) {
  QTest::mouseClick(control, Qt::LeftButton, Qt::NoModifier, control->segmentRect(segment).center());
}

// A picture for the picker buttons' Update.
Pixelbrae::PBPicturePtr anyPicture() {
  // Blank on purpose: the tests look at the value passed along with the picture, not at the
  // picture.
  return std::make_shared<Pixelbrae::PBPicture>(std::make_shared<framework::ui::Picture>(20, 20), nullptr);
}

CGColorPtr opaque(int r, int g, int b) { return std::make_shared<CGColor>(framework::Color::rgb(r, g, b), 1.0f); }

// The family row of the name, -1 without one.
int familyRow(propertyEditor::propertyEditor& p, const std::string& family) {
  // findText matches the whole title, letter case included, so the name has to be exactly as the
  // font manager spells it.
  return p.fontFamily()->findText(QString::fromStdString(family));
}

std::string cardyFamily() { return NSFontManager().familyName(kFixtureFace).toUTF8(); }

// ------------------------------------------------------------ records

struct recordCase {
  const char* name;
  std::function<void(contentHost&, pageLayout::textElement&)> act;
  // Compared exactly, letter case included, although changes on one key are merged without regard
  // to case.
  const char* key;
  const char* caption;
  bool repeatRecords;  // the same act again records again
};

// Each act runs twice. The first run leaves a pending record, which is inspected and then
// committed; the second repeats the same input, which by then equals the element's value, so the
// count must stand still. In the size row, typing 30 over the old size records, typing 30 over 30
// does not.
TEST(TextPanelRecords, EveryHandlerRecordsItsKeyPendingAndAnEqualValueNothing) {
  const std::vector<recordCase> cases = {
      {"face",
       [](contentHost& h, pageLayout::textElement&) {
         h.inspector.fontFamily()->setListIndex(familyRow(h.inspector, cardyFamily()));
       },
       "font", "Change Text Font", false},
      {"size", [](contentHost& h, pageLayout::textElement&) { type(h.inspector.textSize(), "30"); }, "textSize",
       "Change Text Size", false},
      {"colour", [](contentHost& h, pageLayout::textElement&) { pick(h.inspector.textColor(), QColor(200, 10, 10)); },
       "textColor", "Change Text Color", false},
      {"alignment", [](contentHost& h, pageLayout::textElement&) { clickSegment(h.inspector.textAlignment(), 2); },
       "alignment", "Change Text Alignment", false},
      {"line height",
       [](contentHost& h, pageLayout::textElement&) { type(h.inspector.textLineHeightAdjustment(), "1.5"); },
       "lineHeight", "Adjusting Line Height", false},
      {"outline width", [](contentHost& h, pageLayout::textElement&) { type(h.inspector.textStrokeWidth(), "10"); },
       "strokeWidth", "Change Text Stroke Width", false},
      {"outline colour",
       [](contentHost& h, pageLayout::textElement&) {
         // The counter gives each call another colour, blue 0 and then blue 1 on a first run, so
         // the repeated act is a real change and records again.
         static int step = 0;
         pick(h.inspector.textStrokeColor(), QColor(0, 90, step++ % 200));
       },
       "strokeColor", "Change Text Stroke Color", true},
  };
  for (const recordCase& c : cases) {
    SCOPED_TRACE(c.name);
    contentHost h;
    auto text = h.show<pageLayout::textElement>();
    c.act(h, *text);
    const undoItemPtr record = h.pending();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->objectRef, text);
    EXPECT_TRUE(record->propertyName.equalsExactly(c.key)) << record->propertyName.toUTF8();
    EXPECT_EQ(record->caption.toUTF8(), c.caption);
    const size_t steps = h.records();
    c.act(h, *text);
    EXPECT_EQ(h.records(), c.repeatRecords ? steps + 1 : steps);
  }
}

TEST(ContentPanelOpenHandlers, HelpTagsAndSliderLinks) {
  contentHost h;
  h.show<pageLayout::textElement>();
  const std::vector<std::string> align = {"Left aligned", "Center aligned", "Right aligned", "Justified"};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(h.inspector.textAlignment()->item(i)->helpTag(), align[size_t(i)]);
  EXPECT_EQ(h.inspector.photoRotate()->item(0)->helpTag(), "Rotate the image clockwise");
  EXPECT_EQ(h.inspector.photoRotate()->item(1)->helpTag(), "Rotate the image anti-clockwise");
  for (unitControl::unitControl* f :
       std::vector<unitControl::unitControl*>{h.inspector.textSize(), h.inspector.textStrokeWidth(),
                                              h.inspector.textLineHeightAdjustment(), h.inspector.userPhotoScale()}) {
    SCOPED_TRACE(f->objectName().toStdString());
    // The four fields share one slider, so each must point to the very same object.
    EXPECT_EQ(f->ucSlider(), h.inspector.ucSliderControl1());
  }
  // The photo source: the title row, then the file row.
  ASSERT_EQ(h.inspector.photoSelector()->listCount(), 2);
  EXPECT_EQ(h.inspector.photoSelector()->list(1), "From a file...");
  EXPECT_EQ(h.inspector.photoSelector()->rowTag(1).utf8(), "openFile");
}

// ------------------------------------------------------------ fonts

TEST(TextPanelFonts, FamilyAndFacePopupsFollowTheElement) {
  // An unknown font leaves both popups on the values of the element shown before, which is why
  // each row names one. faceEnabled is not looked at in that case.
  struct fontCase {
    const char* name;
    std::string shownBefore;  // the element shown just before
    std::string font;
    std::string family;  // "" : the popups as before
    std::string face;
    bool faceEnabled;
  };
  const std::vector<fontCase> cases = {
      {"a substitute face", kFixtureFace, "Noteworthy-Bold", "Noteworthy", "Noteworthy-Bold", true},
      {"one face", "Noteworthy-Bold", kFixtureFace, cardyFamily(), kFixtureFace, false},
      {"other letter case", "Noteworthy-Bold", "cardyhand-regular", cardyFamily(), kFixtureFace, false},
      {"unknown", kFixtureFace, "Zzyzx-Light", "", "", true},
      {"the second of one family", "Noteworthy-Light", "Noteworthy-Bold", "Noteworthy", "Noteworthy-Bold", true},
      {"the first of one family", "Noteworthy-Bold", "Noteworthy-Light", "Noteworthy", "Noteworthy-Light", true},
  };
  for (const fontCase& c : cases) {
    SCOPED_TRACE(c.name);
    contentHost h;
    auto before = h.show<pageLayout::textElement>();
    before->Font(c.shownBefore);
    // The font was set on the element directly, without the inspector taking part, so the element
    // has to be shown again for the popups to catch up.
    h.inspector.editElement(before, &h);
    const std::string familyBefore = h.inspector.fontFamily()->text();
    auto text = h.setup.add<pageLayout::textElement>(40, 200, 200, 100);
    text->Font(c.font);
    h.inspector.editElement(text, &h);
    propertyEditor::popup* faces = h.inspector.messageFontVariation();
    ASSERT_GE(faces->listIndex(), 0);
    if (c.family.empty()) {
      EXPECT_EQ(h.inspector.fontFamily()->text(), familyBefore);
      EXPECT_EQ(faces->rowTag(faces->listIndex()).utf8(), c.shownBefore);
    } else {
      EXPECT_EQ(h.inspector.fontFamily()->text(), c.family);
      EXPECT_EQ(faces->rowTag(faces->listIndex()).utf8(), c.face);
      // The face popup is usable only where there is a choice: off for the one-face family, on for
      // Noteworthy with its Light and Bold.
      EXPECT_EQ(faces->isEnabled(), c.faceEnabled);
    }
    EXPECT_EQ(text->Font().toUTF8(), c.font) << "filling changes nothing";
    EXPECT_EQ(h.records(), 0u);
  }
}

TEST(TextPanelFonts, AnInspectorOpenedOffScreenFillsItsFirstTextBox) {
  // The window parks the inspector where it is not shown; it opens there,
  // and its first fill must still find the families and the colour.
  contentHost h;
  // open() is left out here. The show event is sent straight to the inspector, so its opening code
  // runs while its controls stay invisible, which the check below confirms.
  h.setup.bind();
  QShowEvent opening;
  QCoreApplication::sendEvent(&h.inspector, &opening);
  ASSERT_FALSE(h.inspector.fontFamily()->isVisible());
  auto text = h.setup.add<pageLayout::textElement>(40, 200, 200, 100);
  text->Font("Noteworthy-Bold");
  text->fillColor(opaque(0, 0, 0));
  h.inspector.editElement(text, &h);
  EXPECT_EQ(h.inspector.fontFamily()->text(), "Noteworthy");
  propertyEditor::popup* faces = h.inspector.messageFontVariation();
  ASSERT_GE(faces->listIndex(), 0);
  EXPECT_EQ(faces->rowTag(faces->listIndex()).utf8(), "Noteworthy-Bold");
  // The mask drops the top byte and compares the 24 colour bits with black.
  EXPECT_EQ(h.inspector.textColor()->velaColor().value & 0x00FFFFFFu, 0u);
  // Counts the rows titled with the family; filling the popup a second time without emptying it
  // would give 2.
  int rows = 0;
  for (int i = 0; i < h.inspector.fontFamily()->count(); ++i)
    rows += h.inspector.fontFamily()->itemText(i) == "Noteworthy";
  EXPECT_EQ(rows, 1) << "the families are listed once";
}

TEST(TextPanelFonts, AnotherFamilySetsItsFirstFaceInTheElementAndTheOpenField) {
  // firstFace is what choosing the family must set, whatever face the element had: coming from the
  // fixture face, Noteworthy gives Noteworthy-Light. drawnIn differs from family only for the
  // substitute, whose row is drawn in Comic Neue.
  struct familyCase {
    const char* name;
    std::string from;
    std::string family;
    std::string firstFace;
    std::string drawnIn;  // the family of the face the row is drawn in
  };
  // The substitute family draws from its substitute's file.
  for (const familyCase& c :
       {familyCase{"to the one-face family", "Noteworthy-Bold", cardyFamily(), kFixtureFace, cardyFamily()},
        familyCase{"to the substitute family", kFixtureFace, "Noteworthy", "Noteworthy-Light", "Comic Neue"}}) {
    SCOPED_TRACE(c.name);
    contentHost h;
    auto text = h.show<pageLayout::textElement>();
    text->Font(c.from);
    h.inspector.editElement(text, &h);
    // Opened before the family is chosen, so that the change has an open field to reach.
    h.openField(text);
    const int row = familyRow(h.inspector, c.family);
    ASSERT_GE(row, 0);
    h.inspector.fontFamily()->setListIndex(row);
    EXPECT_EQ(text->Font().toUTF8(), c.firstFace);
    EXPECT_EQ(h.field.defaultTextFont(), c.firstFace);
    EXPECT_EQ(h.records(), 1u);
    // Family rows are titled in their own fonts.
    const QFont shown = h.inspector.fontFamily()->itemData(row, Qt::FontRole).value<QFont>();
    EXPECT_EQ(shown.family().toStdString(), c.drawnIn);
  }
}

// ------------------------------------------------------------ text attributes

TEST(TextPanelAttributes, ChangesReachTheOpenFieldOnlyWhereTheyShow) {
  contentHost h;
  // The 400-point page fitted into 600 of the editor's points.
  h.setup.editor.resize(620, 920);
  auto text = h.show<pageLayout::textElement>();
  // 600 over 400 gives 1.5. The text size check further down depends on this scale.
  ASSERT_DOUBLE_EQ(h.setup.editor.previewScale(), 1.5);
  text->fillColor(opaque(10, 20, 30));
  text->Size(24);
  h.inspector.editElement(text, &h);
  h.openField(text);

  clickSegment(h.inspector.textAlignment(), 3);
  // Stored alignments count from 1 and segments from 0, so segment 3 gives 4 here and segment 0
  // gives 1 below.
  EXPECT_EQ(text->alignment(), 4);
  EXPECT_EQ(h.field.selAlignment(), 4);

  // An equal opaque colour: nothing recorded, the field left alone.
  h.field.forceTextColor(framework::Color::rgb(1, 2, 3));
  // Commits the alignment change, so the comparison below cannot be upset by a record that was
  // still pending.
  const size_t steps = h.records();
  h.inspector.textColor()->setVelaColor(framework::Color::rgb(10, 20, 30));
  pick(h.inspector.textColor(), QColor(10, 20, 30));
  EXPECT_EQ(h.records(), steps);
  // The colour forced into the field is a marker: had the equal pick been passed on, it would now
  // read 10, 20, 30.
  EXPECT_EQ(h.field.defaultTextColor(), framework::Color::rgb(1, 2, 3));
  pick(h.inspector.textColor(), QColor(250, 0, 0));
  EXPECT_EQ(h.field.defaultTextColor(), framework::Color::rgb(250, 0, 0));

  // The element already has size 24, so typing that straight away would be no change. Going
  // through 300 makes the return to 24 a real one, which reaches the field as 24 * 1.5 = 36.
  type(h.inspector.textSize(), "300");
  EXPECT_EQ(text->Size(), 300.0f);
  type(h.inspector.textSize(), "24");
  EXPECT_FLOAT_EQ(h.field.defaultTextSize(), 36);

  // Outline and line height only redraw.
  const float sizeShown = h.field.defaultTextSize();
  type(h.inspector.textLineHeightAdjustment(), "5");
  EXPECT_DOUBLE_EQ(text->lineHeight(), 2.0) << "typed beyond the range: the field's maximum";
  type(h.inspector.textStrokeWidth(), "20");
  EXPECT_FLOAT_EQ(text->strokeWidth, 20);
  EXPECT_FLOAT_EQ(h.field.defaultTextSize(), sizeShown);

  // A hidden field gets nothing.
  h.setup.host.hideTextEditor();
  clickSegment(h.inspector.textAlignment(), 0);
  EXPECT_EQ(text->alignment(), 1);
  // The element went to 1, while the field keeps the 4 it was given before it was hidden.
  EXPECT_EQ(h.field.selAlignment(), 4);
}

TEST(TextPanelAttributes, ATextBoxTakesTheColourPanelFromASquaresFill) {
  contentHost h;
  auto square = h.show<pageLayout::squarePiece>();
  // An active well holds the shared colour panel. When the text box is shown the hold has to pass
  // to the text colour well, or the next colour picked would still be meant for the square's fill.
  h.inspector.shapeColor()->activate();
  auto text = h.setup.add<pageLayout::textElement>(40, 200, 200, 100);
  h.inspector.editElement(text, &h);
  EXPECT_TRUE(h.inspector.textColor()->isActive());
  EXPECT_FALSE(h.inspector.shapeColor()->isActive());
}

TEST(TextPanelAsAUser, ChoosingAFamilyWithTheKeyboardRedrawsTheText) {
  contentHost h;
  auto text = h.setup.add<pageLayout::textElement>(40, 40, 300, 120);
  text->Text("Wonderful");
  text->Size(40);
  h.start();
  // The middle of the box: 40 + 300 / 2 = 190 across and 40 + 120 / 2 = 100 down.
  h.setup.click(190, 100);
  ASSERT_TRUE(h.setup.selection());
  h.inspector.editElement(h.setup.selection()->piece, &h);
  const QImage before = h.setup.render();
  QComboBox* families = h.inspector.fontFamily();
  families->setFocus();
  // Typing into the closed popup uses the combo box's keyboard search, so the row is chosen by the
  // control itself and not set by the test.
  QTest::keyClicks(families, QString::fromStdString(cardyFamily()));
  ASSERT_EQ(families->currentText().toStdString(), cardyFamily());
  EXPECT_NE(h.setup.render(), before);
  EXPECT_EQ(text->valueGet("font").utf8(), kFixtureFace);
}

// ------------------------------------------------------------ photo

// A photo of the host with an image file of its own.
struct photoHost : contentHost {
  photoHost() {
    imageManagement::resetForTests();
    testing_support::saveImage(sample(QColor(20, 160, 40)), folders.resources() + "/Snapfit Style Sample Photo.jpg",
                               "jpegsave");
    // Released after the new sample file has been written, so the next load finds this host's
    // green picture and not one kept from an earlier test.
    pageLayout::photoElement::releaseStyleSampleImage();
  }
  ~photoHost() override { imageManagement::resetForTests(); }
  static QImage sample(QColor colour) {
    QImage image(120, 80, QImage::Format_RGB32);
    image.fill(colour);
    return image;
  }
  // A JPEG of the colour in the data folder.
  std::string jpeg(const std::string& name, QColor colour) {
    const std::string path = folders.data() + "/" + name;
    EXPECT_TRUE(testing_support::saveImage(sample(colour), path, "jpegsave"));
    return path;
  }
  // Chooses "From a file..." in the photo source popup.
  void chooseFile() { inspector.photoSelector()->setListIndex(1); }
  testing_support::ScopedAppFolders& folders = setup.folders;
};

// A frame whose file is a small PNG, recording the icon sizes asked of it.
struct recordingFrame : imageManagement::imageRef {
  explicit recordingFrame(const std::string& folder) {
    QImage pixels(90, 90, QImage::Format_ARGB32);
    pixels.fill(QColor(160, 30, 200));
    const std::string path = folder + "/frame.png";
    EXPECT_TRUE(pixels.save(QString::fromStdString(path)));
    UUID = "FRAME";
    location = "library";
    file = framework::FolderItem::create(path);
  }
  // Notes the size and then lets the base class make the icon, so the button still receives a real
  // picture.
  Pixelbrae::PBPicturePtr previewIcon(int32_t size) override {
    askedSizes.push_back(size);
    return imageManagement::imageRef::previewIcon(size);
  }
  std::vector<int32_t> askedSizes;
};

// The colour in the middle of the control as it is drawn.
QColor centreOf(QWidget* control) {
  const QImage shot = control->grab().toImage();
  return shot.pixelColor(shot.rect().center());
}

// The picture the picker button shows; nil without one.
native::NSImage* shownPicture(propertyEditor::pickerButton* button) {
  // The result is also null when the native view is not an NSButton, so a caller has to check it
  // before use.
  auto* shown = dynamic_cast<native::NSButton*>(button->nativeView());
  return shown ? shown->image() : nullptr;
}

// The messages of the wait panels shown while it lives.
struct waitPanelWatch : QObject {
  // A filter on the application object sees the events of every widget in its thread. That is
  // needed because the wait panel is created by the code under test and the test holds no pointer
  // to it.
  waitPanelWatch() { qApp->installEventFilter(this); }
  ~waitPanelWatch() override { qApp->removeEventFilter(this); }
  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() == QEvent::Show)
      if (auto* panel = dynamic_cast<staticProgressWindow::staticProgressWindow*>(object))
        messages.push_back(panel->Label1()->text());
    // False lets the event go on to its receiver, so watching changes nothing.
    return false;
  }
  std::vector<std::string> messages;
};

effectListWindow::effectListWindow* shownEffectPicker() {
  // allWidgets lists hidden widgets too, hence the question whether the picker is shown.
  for (QWidget* widget : QApplication::allWidgets())
    if (auto* picker = dynamic_cast<effectListWindow::effectListWindow*>(widget))
      if (picker->shown()) return picker;
  return nullptr;
}

TEST(PhotoPanel, ZoomIsClampedToTheFieldAndRotationTurnsInFourSteps) {
  photoHost h;
  auto photo = h.show<pageLayout::photoElement>();
  framework::ui::FileDialogRecorder dialogs;
  // Zoom and rotation stay disabled until the photo has an image, so a file is chosen first.
  dialogs.answerWith({{h.jpeg("a.jpg", QColor(200, 0, 0)), ""}});
  h.chooseFile();
  ASSERT_TRUE(photo->image);
  type(h.inspector.userPhotoScale(), "150");
  EXPECT_FLOAT_EQ(photo->userScale, 1.5f);
  type(h.inspector.userPhotoScale(), "500");
  // The 500 typed is cut to the field's maximum of 400 percent, and the scale is the percentage
  // over 100, so 4.0.
  EXPECT_FLOAT_EQ(photo->userScale, 4.0f);
  EXPECT_EQ(h.inspector.userPhotoScale()->tf()->text(), "400 %");
  const undoItemPtr zoom = h.pending();
  ASSERT_TRUE(zoom);
  EXPECT_EQ(zoom->caption.toUTF8(), "Change Zoom");

  // Commits the pending zoom first, so that it is not counted among the rotations.
  const size_t steps = h.records();
  // The fourth click comes back to 0, yet each click must leave a record of its own; clicks are
  // not merged the way a burst of changes to one value is.
  for (int i = 0; i < 4; ++i) clickSegment(h.inspector.photoRotate(), 0);
  EXPECT_EQ(photo->photoRotation, 0);
  EXPECT_EQ(h.records(), steps + 4);
  EXPECT_EQ(h.stack().back()->caption.toUTF8(), "Rotate Photo Right");
}

TEST(PhotoPanel, PickersSetEffectAndFrameWithOneStepEach) {
  photoHost h;
  auto photo = h.show<pageLayout::photoElement>();
  // Does what a choice in the picker does: the new value arrives with the picture, and the step
  // goes on the stack at once.
  h.inspector.effectsButton()->Update(anyPicture(), framework::Variant(int32_t(5)), true);
  EXPECT_EQ(photo->photoEffect, 5);
  ASSERT_EQ(h.stack().size(), 1u);
  EXPECT_EQ(h.stack().back()->caption.toUTF8(), "Change Photo Effect");
  h.inspector.effectsButton()->Update(anyPicture(), framework::Variant(int32_t(5)), true);
  EXPECT_EQ(h.stack().size(), 1u) << "the same effect records nothing";
  h.inspector.effectsButton()->Update(anyPicture(), framework::Variant(int32_t(0)), true);
  EXPECT_EQ(photo->photoEffect, 0);

  auto frame = std::make_shared<imageManagement::imageRef>();
  frame->UUID = "FRAME";
  // Set on the photo directly, which records nothing; choosing the same object through the button
  // must then count as no change.
  photo->frame = frame;
  const size_t steps = h.stack().size();
  h.inspector.frameButton()->Update(anyPicture(), framework::Variant(frame), true);
  EXPECT_EQ(h.stack().size(), steps) << "the same frame records nothing";
  // A null variant takes the frame away.
  h.inspector.frameButton()->Update(anyPicture(), framework::Variant(), true);
  EXPECT_EQ(photo->frame, nullptr);
  EXPECT_EQ(h.stack().size(), steps + 1);
  EXPECT_EQ(h.stack().back()->caption.toUTF8(), "Change Photo Frame");
}

TEST(PhotoPanel, AClickOpensTheEffectPickerBehindTheWaitMessage) {
  photoHost h;
  auto photo = h.show<pageLayout::photoElement>();
  // Installed before the click, because the wait message is shown while the click is still being
  // handled.
  waitPanelWatch panels;
  QTest::mouseClick(h.inspector.effectsButton(), Qt::LeftButton);
  ASSERT_EQ(panels.messages.size(), 1u);
  EXPECT_NE(panels.messages[0].find("Preparing Effect Previews..."), std::string::npos) << panels.messages[0];
  effectListWindow::effectListWindow* picker = shownEffectPicker();
  ASSERT_NE(picker, nullptr);
  EXPECT_EQ(picker->sPhotoElement, photo);
  iconList2015r2* grid = picker->nIconView();
  // The cell has to be in view before its position is used, and events are processed once so that
  // the scroll has taken effect.
  grid->scrollToShowItem(17);  // "Sepia"
  QApplication::processEvents();
  const framework::ui::RectPtr cell = grid->cellOf(17);
  grid_fixtures::Pointer(grid).click(QPoint(int(cell->Left + cell->Width / 2), int(cell->Top + cell->Height / 2)));
  // The grid position is not the effect number: item 17 stands for effect 2.
  EXPECT_EQ(photo->photoEffect, 2);
  ASSERT_EQ(h.stack().size(), 1u);
  EXPECT_EQ(h.stack().back()->caption.toUTF8(), "Change Photo Effect");
  picker->closePopover(false);
  // Deletions posted with deleteLater would otherwise wait for an event loop; they are carried out
  // here, while the host is still alive.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(PhotoPanel, APhotoFromAFileIsOneStepUndoneOnThePage) {
  photoHost h;
  auto photo = h.show<pageLayout::photoElement>(40, 40, 200, 150);
  // There is nothing to zoom or turn until a photo has been chosen; both controls are checked
  // again once one has.
  EXPECT_FALSE(h.inspector.userPhotoScale()->isEnabled());
  EXPECT_FALSE(h.inspector.photoRotate()->isEnabled());
  EXPECT_GT(centreOf(h.inspector.effectsButton()).green(), 120) << "the sample photo";
  framework::ui::FileDialogRecorder dialogs;
  // The answers are used up in order: the red file, the blue file, a cancel, and a path at which
  // no file was written.
  dialogs.answerWith({{h.jpeg("red.jpg", QColor(220, 0, 0)), ""},
                      {h.jpeg("blue.jpg", QColor(0, 0, 220)), ""},
                      {},
                      {h.folders.data() + "/missing.jpg", ""}});
  h.chooseFile();
  h.chooseFile();
  ASSERT_EQ(dialogs.dialogs().size(), 2u) << "each choice opens the dialog";
  // The popup goes back to its title row after a choice, so choosing the same row again counts as
  // a new choice and opens the dialog once more.
  EXPECT_EQ(h.inspector.photoSelector()->listIndex(), 0);
  EXPECT_EQ(h.stack().size(), 2u);
  EXPECT_EQ(h.stack().back()->caption.toUTF8(), "Change Photo");
  EXPECT_EQ(h.pending(), nullptr) << "the zoom reset records nothing";
  EXPECT_EQ(h.inspector.userPhotoScale()->tf()->text(), "100 %");
  EXPECT_TRUE(h.inspector.userPhotoScale()->isEnabled());
  EXPECT_TRUE(h.inspector.photoRotate()->isEnabled());
  EXPECT_GT(centreOf(h.inspector.effectsButton()).blue(), 150) << "the effect button shows the new photo";
  // A point inside the photo's frame. Colours are compared with thresholds because JPEG does not
  // keep exact values.
  const QColor blue = QColor(h.setup.render().pixel(150, 125));
  EXPECT_GT(blue.blue(), 150);

  // A cancel and an unreadable file change nothing.
  const imageManagement::imageRefPtr shown = photo->image;
  framework::ui::MessageDialogRecorder messages;
  h.chooseFile();
  h.chooseFile();
  EXPECT_EQ(photo->image, shown);
  EXPECT_EQ(h.stack().size(), 2u);

  // One step back shows the red photo and not the empty frame, since each file was a step of its
  // own.
  h.setup.host.engine->Undo();
  const QColor red = QColor(h.setup.render().pixel(150, 125));
  EXPECT_GT(red.red(), 150);
  EXPECT_LT(red.blue(), 100);
  h.setup.host.engine->Redo();
  EXPECT_GT(QColor(h.setup.render().pixel(150, 125)).blue(), 150);
}

TEST(PhotoPanel, NoDialogWithoutABoundPhoto) {
  photoHost h;
  h.start();
  // Null brings up the card options, so the row is then chosen in a photo popup that has no photo
  // behind it.
  h.inspector.editElement(nullptr, &h);
  framework::ui::FileDialogRecorder dialogs;
  h.chooseFile();
  EXPECT_TRUE(dialogs.dialogs().empty());
}

TEST(PhotoPanel, BlendFollowsTheElementAndRecordsNothing) {
  photoHost h;
  auto normal = h.show<pageLayout::photoElement>();
  auto multiply = h.setup.add<pageLayout::photoElement>(40, 200, 200, 100);
  // Set directly on the element, so the checkbox can learn of it only from the fill.
  multiply->layerBlendMode = CoreGraphics::blendMode(1);
  EXPECT_FALSE(h.inspector.CheckBox1()->value());
  h.inspector.editElement(multiply, &h);
  EXPECT_TRUE(h.inspector.CheckBox1()->value());
  h.inspector.editElement(normal, &h);
  // The click changes the element at once but leaves no undo record, unlike the photo's zoom,
  // rotation, effect and frame.
  QTest::mouseClick(h.inspector.CheckBox1(), Qt::LeftButton);
  EXPECT_EQ(int(normal->layerBlendMode), 1);
  QTest::mouseClick(h.inspector.CheckBox1(), Qt::LeftButton);
  EXPECT_EQ(int(normal->layerBlendMode), 0);
  EXPECT_EQ(h.records(), 0u);
}

TEST(PhotoAndGraphicFilling, ZoomFrameEffectAndFlips) {
  photoHost h;
  auto photo = h.setup.add<pageLayout::photoElement>(40, 40, 200, 150);
  photo->userScale = 1.5f;
  h.start();
  h.inspector.editElement(photo, &h);
  EXPECT_EQ(h.inspector.userPhotoScale()->tf()->text(), "150 %");
  EXPECT_TRUE(h.inspector.frameButton()->tag.isNull());
  EXPECT_EQ(h.inspector.effectsButton()->tag.int32Value(), 0);
  auto frame = std::make_shared<recordingFrame>(h.folders.data());
  photo->frame = frame;
  h.inspector.editElement(photo, &h);
  // One fill asks for the icon exactly once, at size 120.
  EXPECT_EQ(frame->askedSizes, std::vector<int32_t>{120});
  EXPECT_EQ(h.inspector.frameButton()->tag.objectAs<imageManagement::imageRef>(), frame);
  ASSERT_NE(shownPicture(h.inspector.frameButton()), nullptr);
  const QColor icon = centreOf(h.inspector.frameButton());
  // The frame's file is filled with 160, 30, 200, so high blue and low green tell its icon from
  // the green sample photo.
  EXPECT_GT(icon.blue(), 150) << "the frame's icon";
  EXPECT_LT(icon.green(), 100);

  // flip is a pair of bits, 1 for top and 2 for left. A value of 2 selects segment 0 alone, 1
  // selects segment 1 alone, and 3 selects both.
  struct flipCase {
    int32_t flip;
    bool left, top;
  };
  for (const flipCase& c :
       std::vector<flipCase>{{0, false, false}, {1, false, true}, {2, true, false}, {3, true, true}}) {
    SCOPED_TRACE(c.flip);
    auto graphic = h.setup.add<pageLayout::graphicElement>(40, 300, 100, 100);
    graphic->flip = c.flip;
    graphic->scaleMode = pageLayout::graphicElement::scaleTile;
    h.inspector.editElement(graphic, &h);
    EXPECT_EQ(h.inspector.graphicFlip()->item(0)->selected(), c.left);
    EXPECT_EQ(h.inspector.graphicFlip()->item(1)->selected(), c.top);
    EXPECT_EQ(h.inspector.graphicScaleMode()->listIndex(), 3);
  }
}

// ------------------------------------------------------------ card options

// The page layout panel replaced by a function for the test's life.
struct layoutSeam {
  // The setter returns the runner it replaces, which is kept for the destructor. Seams therefore
  // have to end in the reverse order of their creation, as nested scopes do. The runner's result
  // tells whether the panel was confirmed.
  explicit layoutSeam(std::function<bool(native::NSPrintInfo*)> runner)
      : previous(native::setPageLayoutRunner(std::move(runner))) {}
  ~layoutSeam() { native::setPageLayoutRunner(previous); }
  native::PageLayoutRunner previous;
};

// Sets portrait with the same margin on all four sides. The result is always true, so a seam can
// return it directly to mean "confirmed".
bool toPaper(native::NSPrintInfo* info, QPageSize::PageSizeId paper, double margin) {
  native::applyPageLayout(
      *info, QPageLayout(QPageSize(paper), QPageLayout::Portrait, QMarginsF(margin, margin, margin, margin)));
  return true;
}

// The printer's margins for every paper replaced for the test's life.
struct printerMarginSeam {
  // The installed source looks forPaper up on every call, so a test can replace that function
  // while the seam is in place. It captures this, so the seam must not be copied or moved.
  printerMarginSeam()
      : previous(native::setPrinterMarginSource([this](native::NSSize32 paper) { return forPaper(paper); })) {}
  ~printerMarginSeam() { native::setPrinterMarginSource(previous); }
  // Has to be declared before previous: members are built in this order, and building previous
  // installs the source that calls this function.
  std::function<native::PrinterMargins(native::NSSize32)> forPaper = [](native::NSSize32) {
    return native::PrinterMargins();
  };
  native::PrinterMarginSource previous;
};

struct cardHost : contentHost {
  explicit cardHost(native::PrinterMargins margins = native::PrinterMargins()) {
    // In place before start(), so that opening already sees the requested printer margins.
    printer.forPaper = [margins](native::NSSize32) { return margins; };
    start();
    setup.card->setup->NSPageSetup = NSPrintInfo::initWithDictionary(nullptr);
    toPaper(static_cast<native::NSPrintInfo*>(setup.card->setup->NSPageSetup->ID()), QPageSize::A4, 18);
    // Follows the change of paper so that the card is worked out for A4 with 18-point margins
    // before the inspector shows it.
    setup.card->setCardSetup(setup.card->setup);
    inspector.editElement(nullptr, &h());
  }
  cardHost& h() { return *this; }
  printerMarginSeam printer;
  cardSetup& cs() { return *setup.card->setup; }
  std::string paper() { return cs().NSPageSetup->localizedPaperName(); }
  // Chooses the item titled `choice` (nil: dismisses the menu) in the
  // next pop-up menu shown.
  static void answerNextMenu(const char* choice) {
    // Has to be queued before the menu opens: a popup menu run from a handler keeps its own event
    // loop and holds up the caller, and the zero timer fires inside that loop. The menu is closed
    // when the choice is null or no title matches, so the caller does not hang.
    QTimer::singleShot(0, [choice] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (!menu) return;
      for (QAction* a : menu->actions())
        if (choice && a->text() == choice) {
          QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
          return;
        }
      menu->close();
    });
  }
  // Chooses the orientation through the button's contextual menu.
  void contextMenu(const char* choice) {
    answerNextMenu(choice);
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                            inspector.pageSetupButton()->mapToGlobal(QPoint(5, 5)));
    // sendEvent returns after the event has been handled, so the caller can check the outcome on
    // the next line.
    QApplication::sendEvent(inspector.pageSetupButton(), &event);
  }
  // Chooses the orientation through an Alt+click on the button.
  void altClick(const char* choice) {
    answerNextMenu(choice);
    // The option key is set both in the fixture's input and as the Qt modifier, so it is seen
    // whichever of them is asked. It is cleared only after the click has been handled.
    setup.input->keys.option = true;
    QTest::mouseClick(inspector.pageSetupButton(), Qt::LeftButton, Qt::AltModifier);
    setup.input->keys.option = false;
  }
  bool twoFoldOffered() { return tarnwell::segmentEnabled(inspector.cardFolds(), 2); }
};

TEST(CardOptions, PaperChangesAreOneWholeSetupStepEach) {
  {
    cardHost unchanged;
    layoutSeam seam([](native::NSPrintInfo*) { return true; });
    const double width = unchanged.cs().pageSize.width;
    // Spoils the page width on purpose. The paper stays the same, so only applying the setup again
    // can bring the right width back.
    unchanged.cs().pageSize.width = 1;
    unchanged.inspector.pageSetupButton()->click();
    ASSERT_EQ(unchanged.stack().size(), 1u) << "confirmed unchanged";
    EXPECT_EQ(unchanged.stack().back()->caption.toUTF8(), "Change Page Setup");
    EXPECT_EQ(unchanged.cs().pageSize.width, width) << "the setup applied again";
  }
  cardHost h;
  ASSERT_TRUE(h.inspector.cardOPtions()->isVisible());
  {
    // False from the runner is a cancel, so no step may appear.
    layoutSeam seam([](native::NSPrintInfo*) { return false; });
    h.inspector.pageSetupButton()->click();
    EXPECT_TRUE(h.stack().empty()) << "cancel";
  }
  layoutSeam seam([](native::NSPrintInfo* info) { return toPaper(info, QPageSize::Letter, 18); });
  const std::string a4 = h.paper();
  const double a4Width = h.cs().pageSize.width;
  h.inspector.pageSetupButton()->click();
  ASSERT_EQ(h.stack().size(), 1u);
  EXPECT_EQ(h.stack().back()->caption.toUTF8(), "Change Page Setup");
  EXPECT_NE(h.paper(), a4);
  EXPECT_EQ(h.inspector.papername()->text(), h.paper());
  EXPECT_NE(h.cs().pageSize.width, a4Width);

  // A fold change after it: undone first, then the paper.
  clickSegment(h.inspector.cardFolds(), 0);
  EXPECT_EQ(int(h.cs().cardType), 0);
  EXPECT_GE(h.pageUpdates, 1);
  ASSERT_EQ(h.stack().size(), 2u);
  EXPECT_EQ(h.stack().back()->caption.toUTF8(), "Change Card Folds");
  // Steps come off newest first: the folds return to 1 while the paper stays Letter, and the next
  // undo brings A4 back.
  h.setup.host.engine->Undo();
  EXPECT_EQ(int(h.cs().cardType), 1);
  EXPECT_NE(h.paper(), a4);
  h.setup.host.engine->Undo();
  EXPECT_EQ(h.paper(), a4);
  EXPECT_EQ(h.cs().pageSize.width, a4Width);
  h.setup.host.engine->Redo();
  EXPECT_NE(h.paper(), a4);
}

TEST(CardOptions, FillingShowsFoldsMarginsAndPaper) {
  // Margin 0 marks Thinnest and raises the warning, 1 marks Thickest, 2 marks neither. Orientation
  // 1 takes away the segment at index 2, and type 3 disables the folds control as a whole.
  struct fillCase {
    const char* name;
    int32_t type, orientation, margin;
    double paperMargin;
    bool foldsEnabled, twoFoldEnabled, thinnest, thickest, warning, marginsShown;
  };
  const std::vector<fillCase> cases = {
      {"portrait", 1, 0, 0, 18, true, true, true, false, true, true},
      {"square", 1, 1, 1, 18, true, false, false, true, false, true},
      {"money holder", 3, 0, 0, 18, false, true, true, false, true, true},
      {"margin option 2", 1, 0, 2, 18, true, true, false, false, false, true},
  };
  for (const fillCase& c : cases) {
    SCOPED_TRACE(c.name);
    cardHost h;
    // The values are written straight into the setup and then shown, so filling alone is tested
    // and no record may appear.
    h.cs().cardType = cardSetup::cardTypeOption(c.type);
    h.cs().cardOrientation = cardSetup::orientationOption(c.orientation);
    h.cs().marginOption = c.margin;
    toPaper(static_cast<native::NSPrintInfo*>(h.cs().NSPageSetup->ID()), QPageSize::A4, c.paperMargin);
    h.inspector.editElement(nullptr, &h);
    EXPECT_EQ(h.inspector.cardFolds()->isEnabled(), c.foldsEnabled);
    EXPECT_EQ(tarnwell::segmentEnabled(h.inspector.cardFolds(), 2), c.twoFoldEnabled);
    // With type 3 the control is disabled, so its selected segment is compared with the type only
    // in the other rows.
    if (c.foldsEnabled) {
      EXPECT_EQ(tarnwell::listindex(h.inspector.cardFolds()), c.type);
    }
    EXPECT_EQ(h.inspector.marginSettingsAt(0)->value(), c.thinnest);
    EXPECT_EQ(h.inspector.marginSettingsAt(1)->value(), c.thickest);
    EXPECT_EQ(h.inspector.marginOptions()->isVisible(), c.marginsShown);
    EXPECT_EQ(h.inspector.MarginWarning1()->isVisible(), c.warning);
    if (c.foldsEnabled) {
      EXPECT_TRUE(tarnwell::segmentEnabled(h.inspector.cardFolds(), 0));
      EXPECT_TRUE(tarnwell::segmentEnabled(h.inspector.cardFolds(), 1));
    }
    EXPECT_EQ(h.records(), 0u);
  }
}

TEST(CardOptions, MarginButtonsSetTheOptionAndTheWarningInOneStep) {
  struct marginCase {
    const char* name;
    int32_t start;
    int clicked;  // 0 "Thinnest", 1 "Thickest"
    int32_t option;
    double margin;
    bool recorded;
  };
  const std::vector<marginCase> cases = {
      {"Thickest after Thinnest", 0, 1, 1, 40, true},
      {"Thinnest after Thickest", 1, 0, 0, 10, true},
      {"Thickest with neither chosen", 2, 1, 1, 40, true},
      {"Thinnest with neither chosen", 2, 0, 0, 10, true},
      {"Thinnest again", 0, 0, 0, 10, false},
  };
  for (const marginCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Four different margins show which one is taken: Thinnest uses the smallest, 10, and Thickest
    // the largest, 40.
    cardHost h(native::PrinterMargins{10, 20, 30, 40});
    h.cs().marginOption = c.start;
    // The option was written directly, so the margin that follows from it is worked out again
    // before the click.
    h.cs().calcPages();
    h.inspector.editElement(nullptr, &h);
    QTest::mouseClick(h.inspector.marginSettingsAt(c.clicked), Qt::LeftButton);
    EXPECT_EQ(h.cs().marginOption, c.option);
    EXPECT_DOUBLE_EQ(h.cs().margin, c.margin);
    // The two buttons exclude each other: the option decides both, so choosing one has to clear
    // the other.
    EXPECT_EQ(h.inspector.marginSettingsAt(0)->value(), c.option == 0);
    EXPECT_EQ(h.inspector.marginSettingsAt(1)->value(), c.option == 1);
    EXPECT_EQ(h.inspector.MarginWarning1()->isVisible(), c.option == 0);
    if (!c.recorded) {
      EXPECT_TRUE(h.stack().empty());
      continue;
    }
    EXPECT_EQ(h.pageUpdates, 1);
    ASSERT_EQ(h.stack().size(), 1u);
    EXPECT_EQ(h.stack().back()->caption.toUTF8(), "Change Margins");
    h.setup.host.engine->Undo();
    EXPECT_EQ(h.cs().marginOption, c.start);
    // In the rows that record, the starting option differs from the clicked one, so the button is
    // off again after the undo.
    EXPECT_EQ(h.inspector.marginSettingsAt(c.clicked)->value(), c.start == c.clicked);
  }
}

TEST(CardOptions, OrientationFromTheAltClickOrTheContextMenu) {
  struct orientationCase {
    const char* name;
    bool altClick;
    const char* choice;  // nil: the menu dismissed
    int32_t orientation;
  };
  const std::vector<orientationCase> cases = {
      {"Alt+click, Square", true, "Square", 1},           {"context menu, Square", false, "Square", 1},
      {"context menu, Landscape", false, "Landscape", 2}, {"Alt+click dismissed", true, nullptr, 0},
      {"context menu dismissed", false, nullptr, 0},
  };
  for (const orientationCase& c : cases) {
    SCOPED_TRACE(c.name);
    cardHost h;
    int layouts = 0;
    // Counts the calls and reports a cancel, so a page layout panel opened by mistake shows up in
    // the count without changing the paper.
    layoutSeam seam([&layouts](native::NSPrintInfo*) { return ++layouts, false; });
    const Mervane2015::TQSize64 portrait = h.cs().pageSize;
    if (c.altClick)
      h.altClick(c.choice);
    else
      h.contextMenu(c.choice);
    EXPECT_EQ(layouts, 0) << "no page layout panel";
    EXPECT_EQ(int(h.cs().cardOrientation), c.orientation);
    EXPECT_EQ(h.twoFoldOffered(), c.orientation != 1);
    if (!c.choice) {
      EXPECT_TRUE(h.stack().empty());
      continue;
    }
    if (c.orientation == 1) {
      EXPECT_EQ(h.cs().pageSize.width, h.cs().pageSize.height);
    } else {
      // Landscape swaps the sides of the page, so its width is the height the portrait page had.
      EXPECT_EQ(h.cs().pageSize.width, portrait.height);
    }
    ASSERT_EQ(h.stack().size(), 1u);
    EXPECT_EQ(h.stack().back()->caption.toUTF8(), "Change Card Orientation");
    h.setup.host.engine->Undo();
    EXPECT_EQ(int(h.cs().cardOrientation), 0);
    EXPECT_EQ(h.cs().pageSize.width, portrait.width);
    EXPECT_TRUE(h.twoFoldOffered());
  }
}

TEST(CardOptions, BorderlessPaperHidesTheWholeMarginGroup) {
  cardHost h;
  // The printer prints A4 to its edges and keeps 18 points off others.
  h.printer.forPaper = [](native::NSSize32 paper) {
    // A4 is about 595 by 842 points and meets both limits; Letter, at 612 by 792, meets neither
    // and gets the default margins.
    return paper.width < 600 && paper.height > 830 ? native::PrinterMargins{0, 0, 0, 0} : native::PrinterMargins();
  };
  // The host's constructor filled the inspector with the earlier printer margins, so it is filled
  // again to see the new ones.
  h.inspector.editElement(nullptr, &h);
  EXPECT_TRUE(h.cs().NSPageSetup->borderless());
  EXPECT_FALSE(h.inspector.marginOptions()->isVisible());
  {
    layoutSeam seam([](native::NSPrintInfo* info) { return toPaper(info, QPageSize::Letter, 18); });
    h.inspector.pageSetupButton()->click();
    EXPECT_TRUE(h.inspector.marginOptions()->isVisible());
  }
  layoutSeam seam([](native::NSPrintInfo* info) { return toPaper(info, QPageSize::A4, 0); });
  h.inspector.pageSetupButton()->click();
  EXPECT_FALSE(h.inspector.marginOptions()->isVisible());
}

TEST(CardOptions, ShowMarginsInEditorReachesEveryEditorAndANewInspector) {
  cardHost h;
  // The setting is shared by all editors, so the test first makes sure it is off, and its last
  // click switches it off again for the tests that follow.
  ASSERT_FALSE(pageLayout::cardEditor::showMargins());
  ASSERT_FALSE(h.inspector.marginPreview()->value());
  const double plainScale = h.setup.editor.previewScale();
  QTest::mouseClick(h.inspector.marginPreview(), Qt::LeftButton);
  EXPECT_TRUE(pageLayout::cardEditor::showMargins());
  EXPECT_LT(h.setup.editor.previewScale(), plainScale) << "the editor fits the page with its margins";
  EXPECT_EQ(h.records(), 0u);

  // A new editor and inspector, the setting read back from the preference.
  pageLayout::cardEditor::resetSharedStateForTests();
  pageLayout::cardEditor editor;
  // Given the same size and the same card, the new editor can reach the same scale only if it
  // allows for the margins too.
  editor.resize(h.setup.editor.size());
  editor.myCard(h.setup.card);
  editor.show();
  editor.grab();
  EXPECT_DOUBLE_EQ(editor.previewScale(), h.setup.editor.previewScale());
  inspector_fixtures::seamInspector inspector;
  // The inspector is declared after the host, so it is destroyed first and leaves its parent
  // window before that window would delete its children.
  inspector.setParent(&h.window);
  inspector.show();
  inspector.editElement(nullptr, &h);
  EXPECT_TRUE(inspector.marginPreview()->value());

  QTest::mouseClick(h.inspector.marginPreview(), Qt::LeftButton);
  EXPECT_FALSE(pageLayout::cardEditor::showMargins());
}

TEST(CardOptionsAsAUser, PostCardWithNothingSelected) {
  cardHost h;
  const double height = h.cs().pageSize.height;
  clickSegment(h.inspector.cardFolds(), 0);
  EXPECT_EQ(int(h.cs().cardType), 0);
  // Only a difference in height is asked for, and the window must have been told of the new pages
  // exactly once.
  EXPECT_NE(h.cs().pageSize.height, height);
  EXPECT_EQ(h.pageUpdates, 1);
}

// ------------------------------------------------------------ screenshot

TEST(ContentPanelsScreenshot, ThePhotoPanelOfAFramedPhotoWithAnEffect) {
  photoHost h;
  auto photo = h.show<pageLayout::photoElement>();
  photo->setPhoto(
      imageManagement::openFile(framework::FolderItem::create(h.jpeg("p.jpg", QColor(200, 120, 30))), "file", false));
  // Effect and frame are set on the photo directly, so the fill that follows has to make the
  // pictures of both buttons.
  photo->photoEffect = 3;
  photo->frame = std::make_shared<recordingFrame>(h.folders.data());
  h.inspector.editElement(photo, &h);
  const QImage shot = h.inspector.grab().toImage();
  // Written to the working directory for a person to look at; the checks use the image in memory
  // and do not depend on the file.
  shot.save("photo-panel.png");
  // Each picker button's 60 × 60 inset holds its picture.
  for (propertyEditor::pickerButton* button : {h.inspector.effectsButton(), h.inspector.frameButton()}) {
    SCOPED_TRACE(button->objectName().toStdString());
    // A button's geometry is relative to its parent, while the shot covers the whole inspector, so
    // the rectangle is moved by the parent's offset.
    const QRect area = button->geometry().translated(button->parentWidget()->mapTo(&h.inspector, QPoint()));
    // Compares the middle, where the picture lies, with a point 2 pixels in from the corner; equal
    // colours would mean an empty inset.
    EXPECT_NE(shot.pixelColor(area.center()), shot.pixelColor(area.topLeft() + QPoint(2, 2)));
  }
}

}  // namespace
