// The window helpers: opacity and movability on the native window, the
// alert shown within a window, and the binding of a window to a file.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include "bridge/cocoa/Mervane2015Windows.h"
#include "bridge/cocoa/TQ_Sandbox_KitWindowFile.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/Resources.h"
#include "platform/framework/ui/MessageDialog.h"
#include "platform/native/Foundation.h"
#include "platform/native/NSDocument.h"
#include "platform/native/NSWindow.h"
#include "platform/native/NSWindowController.h"
#include "platform/runtime/Registry.h"

namespace {

// The cast gives null for a handle of any other type, and the tests use the result without a
// check, so they need a window whose handle is a native NSWindow.
native::NSWindow* nativeOf(framework::ui::Window& window) { return dynamic_cast<native::NSWindow*>(window.handle()); }

TEST(WindowFileAndAlertTest, OpaqueAndMovableReachTheNativeWindow) {
  framework::ui::Window window;
  Mervane2015::Opaque(&window, false);
  Mervane2015::movable(&window, false);
  EXPECT_FALSE(nativeOf(window)->isOpaque());
  // Opacity is kept in two places: the native flag and Qt's translucent background attribute,
  // which is the opposite of it. Both must change together, so the test turns opacity off and on
  // again and reads the attribute each time.
  EXPECT_TRUE(window.testAttribute(Qt::WA_TranslucentBackground));
  EXPECT_FALSE(nativeOf(window)->movable);
  Mervane2015::Opaque(&window, true);
  EXPECT_FALSE(window.testAttribute(Qt::WA_TranslucentBackground));
  // Neither setter ignores a null window; both raise.
  EXPECT_THROW(Mervane2015::Opaque(nullptr, true), framework::NilObjectException);
  EXPECT_THROW(Mervane2015::movable(nullptr, true), framework::NilObjectException);
}

TEST(WindowFileAndAlertTest, OnlyBothFlagBitsGiveTheCautionIcon) {
  // The icon depends on two bits being set together: 48 is 32 + 16 and 112 is 64 + 32 + 16, so
  // both give the caution icon. 16 or 32 alone gives the plain icon, and 64 adds nothing.
  const struct {
    int32_t flags;
    bool caution;
  } cases[] = {{48, true}, {112, true}, {16, false}, {32, false}, {64, false}, {0, false}};
  framework::ui::Window window;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.flags);
    // A new recorder for each case keeps the count at one; a recorder shared by the loop would
    // still hold the dialogs of earlier cases.
    framework::ui::MessageDialogRecorder recorder;
    Mervane2015::MsgBoxWithin(&window, "Imported", c.flags);
    ASSERT_EQ(recorder.dialogs().size(), 1u);
    EXPECT_EQ(recorder.dialogs()[0].icon, c.caution ? 1 : 0);
    EXPECT_EQ(recorder.dialogs()[0].window, &window);
    EXPECT_EQ(recorder.dialogs()[0].title, framework::programFileName());
  }
}

// The text is cut at its first line ending, which belongs to neither part. For "a\n\nb" the
// message is "a" and what follows the cut is "\nb", so the second line ending survives at the head
// of the explanation. Text without a line ending leaves the explanation empty.
TEST(WindowFileAndAlertTest, TheFirstLineIsTheMessageAndTheRestTheExplanation) {
  const struct {
    const char* name;
    const char* text;
    const char* message;
    const char* explanation;
  } cases[] = {
      {"one line", "Card imported", "Card imported", ""},
      {"empty second line", "a\n\nb", "a", "\nb"},
      {"later line endings kept", "a\nb\nc", "a", "b\nc"},
  };
  framework::ui::Window window;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    framework::ui::MessageDialogRecorder recorder;
    Mervane2015::MsgBoxWithin(&window, c.text, 0);
    ASSERT_EQ(recorder.dialogs().size(), 1u);
    EXPECT_EQ(recorder.dialogs()[0].message, c.message);
    EXPECT_EQ(recorder.dialogs()[0].explanation, c.explanation);
  }
}

TEST(WindowFileAndAlertTest, TheSheetReturnsOnceDismissed) {
  framework::ui::Window window;
  window.show();
  bool seen = false;
  // The timer is queued before the alert opens because MsgBoxWithin does not return until the box
  // is dismissed. Its callback then runs in the event loop that the alert turns. No recorder
  // exists here, so a real message box appears.
  QTimer::singleShot(0, [&] {
    for (QWidget* top : QApplication::topLevelWidgets())
      if (auto* box = qobject_cast<QMessageBox*>(top)) {
        // Modality and parent are checked before the box is accepted, and the box is accepted
        // whatever the check finds. A wrong modality therefore fails the expectation below instead
        // of leaving the call waiting.
        seen = box->windowModality() == Qt::WindowModal && box->parentWidget() == &window;
        box->accept();
      }
  });
  Mervane2015::MsgBoxWithin(&window, "Done", 0);
  EXPECT_TRUE(seen);
}

TEST(WindowFileAndAlertTest, BindingTwiceReusesTheControllerAndMakesTwoDocuments) {
  framework::ui::Window window;
  TQ_Sandbox_Kit::folderitem(&window, framework::FolderItem::create("/tmp/Birthday card.merrowick"));
  auto* controller = dynamic_cast<native::NSWindowController*>(nativeOf(window)->windowController());
  ASSERT_NE(controller, nullptr);
  EXPECT_EQ(controller->window(), window.handle());
  // The first document's address is kept so that the second binding can be told apart: the
  // controller has to be the same object, its document a different one.
  native::NSDocument* first = controller->document();
  ASSERT_NE(first, nullptr);
  TQ_Sandbox_Kit::folderitem(&window, framework::FolderItem::create("/tmp/Wedding.merrowick"));
  EXPECT_EQ(nativeOf(window)->windowController(), controller) << "no second controller";
  EXPECT_NE(controller->document(), first) << "a second document";
  // The title is the file's name alone, while the file path and the identifier come from the whole
  // path.
  EXPECT_EQ(window.title(), "Wedding.merrowick");
  EXPECT_EQ(window.windowFilePath(), QString("/tmp/Wedding.merrowick"));
  EXPECT_TRUE(nativeOf(window)->restorable);
  EXPECT_EQ(nativeOf(window)->identifier(), TQ_Sandbox_Kit::windowIdentifier("/tmp/Wedding.merrowick"));
}

TEST(WindowFileAndAlertTest, TheIdentifierIsTheHexOfThePathsUTF8) {
  // Each byte becomes two lower-case hex digits: "/" is 2f, "a" is 61, the space is 20 and "b" is
  // 62.
  EXPECT_EQ(TQ_Sandbox_Kit::windowIdentifier("/a b"), "2f612062");
  // The digits come from UTF-8 bytes and not from characters: "ü" gives c3bc and "ß" gives c39f,
  // so six characters make sixteen digits.
  EXPECT_EQ(TQ_Sandbox_Kit::windowIdentifier("/Grüße"), "2f4772c3bcc39f65");
  EXPECT_EQ(TQ_Sandbox_Kit::windowIdentifier("/Grüße"), TQ_Sandbox_Kit::windowIdentifier("/Grüße"));
}

TEST(WindowFileAndAlertTest, ANilItemRaisesAfterTheDocumentExists) {
  // The class is registered first, so that the lookup by name on the next line has a record to
  // find.
  native::registerDocumentClass();
  native::ClassRecord* documents = native::classNamed("NSDocument");
  int made = 0;
  const native::Implementation rootInit =
      native::instanceMethodFor(native::classNamed("NSObject"), native::selectorNamed("init"));
  // The replacement counts the documents being initialised and then runs NSObject's init, so the
  // object is still set up. It holds references to locals of this test and must be taken out again
  // before they go away.
  const native::Implementation previous = native::replaceMethod(
      documents, "init", "@@:", [&](const native::Value& self, native::SEL cmd, const native::Arguments& args) {
        ++made;
        return rootInit(self, cmd, args);
      });
  framework::ui::Window window;
  EXPECT_THROW(TQ_Sandbox_Kit::folderitem(&window, nullptr), framework::NilObjectException);
  // One init shows that the document is made before the nil item raises; the missing controller
  // shows that the window had not been touched by then.
  EXPECT_EQ(made, 1);
  EXPECT_EQ(nativeOf(window)->windowController(), nullptr) << "the window is not reached";
  EXPECT_THROW(TQ_Sandbox_Kit::folderitem(nullptr, framework::FolderItem::create("/tmp/x")),
               framework::NilObjectException);
  // Later tests in the same process share this class record, so the earlier init goes back in.
  native::replaceMethod(documents, "init", "@@:", previous);
}

}  // namespace
