// The print panel's accessory controller: one run-time class for every
// holder, the key paths it names, the "updatePreview" value flipped through
// the native setter (seen by a key-value observer), the title, the view's
// frame, and an instance whose holder has ended.
#include "bridge/cocoa/PrintAccessoryNSViewController.h"

#include <gtest/gtest.h>

#include <QWidget>
#include <string>
#include <vector>

#include "bridge/cocoa/Mervane2015Messaging.h"
#include "platform/framework/ui/Canvas.h"
#include "platform/native/Foundation.h"
#include "platform/native/KeyValueObserving.h"
#include "platform/native/NSView.h"

namespace {

// What a native observer was told: the "new" values, in order (the
// observer finds the record through its context).
struct Recorder {
  std::vector<bool> values;
};

// Builds the run-time class on the first call and keeps it in a function-local static, so later
// calls only make another instance. The object comes from alloc and init, so the caller owns it
// and has to release it once it no longer observes anything.
native::Object* newRecorder() {
  static native::ClassRecord* cls = nullptr;
  if (!cls) {
    cls = native::allocateClassPair(native::classNamed("NSObject"), "AccessoryTestRecorder");
    native::registerClassPair(cls);
    // The encoding reads as a void return, self and the selector, then three objects and a raw
    // pointer. The arguments handed to the lambda leave out self and the selector, so args[2] is
    // the change dictionary and args[3] the context.
    native::addMethod(cls, "observeValueForKeyPath:ofObject:change:context:", "v@:@@@^v",
                      [](const native::Value&, native::SEL, const native::Arguments& args) -> native::Value {
                        auto* into = static_cast<Recorder*>(args[3].pointerValue());
                        native::Value fresh =
                            native::sendMessage(args[2], "objectForKey:", {native::makeString("new")});
                        into->values.push_back(native::sendMessage(fresh, "boolValue").boolValue());
                        return native::Value();
                      });
  }
  return native::sendMessage(native::sendMessage(native::Value(cls), "alloc"), "init").object();
}

class PrintAccessoryControllerTest : public ::testing::Test {
 protected:
  QWidget window;
  // Its initializer takes the address of window, so window has to stay declared above it.
  framework::ui::Canvas* view = new framework::ui::Canvas(&window);

  // Deliberately away from the origin, so that a controller which leaves the frame alone cannot
  // pass for one that moves it to (0, 0).
  void SetUp() override { view->setGeometry(-96, -337, 422, 189); }
};

}  // namespace

TEST_F(PrintAccessoryControllerTest, TwoConstructionsMakeOneClassAndBothNameOnlyTheirValue) {
  framework::ui::Canvas other(&window);
  PrintAccessoryNSViewControllerPtr first = PrintAccessoryNSViewController::constructor(view->handle(), "Card Options");
  PrintAccessoryNSViewControllerPtr second = PrintAccessoryNSViewController::constructor(other.handle(), "");
  native::ClassRecord* cls = native::classNamed("PrintAccessoryNSViewControllerOSDelegate");
  ASSERT_NE(cls, nullptr);
  EXPECT_EQ(first->ID()->classRecord(), cls);
  EXPECT_EQ(second->ID()->classRecord(), cls);
  EXPECT_TRUE(native::isKindOfClassNamed(first->ID(), "NSViewController"));
  for (const auto& holder : {first, second}) {
    native::Object* set = native::sendMessage(holder->ID(), "keyPathsForValuesAffectingPreview").object();
    ASSERT_NE(set, nullptr);
    // Compares identity, not content: the method hands out the set the holder keeps in keyPaths
    // rather than building an equal one for each call.
    EXPECT_EQ(set, holder->keyPaths->ID());
    EXPECT_EQ(native::sendMessage(set, "count").int64Value(), 1);
    EXPECT_TRUE(native::sendMessage(set, "containsObject:", {native::makeString("updatePreview")}).boolValue());
  }
}

TEST_F(PrintAccessoryControllerTest, EachUpdateFlipsTheValueThroughTheObservedSetter) {
  PrintAccessoryNSViewControllerPtr holder =
      PrintAccessoryNSViewController::constructor(view->handle(), "Card Options");
  Recorder record;
  native::Object* observer = newRecorder();
  // Option 1 is NSKeyValueObservingOptionNew, which puts the "new" entry the recorder reads into
  // the change dictionary. The context is the address of a local, so the observation must be
  // removed before record goes out of scope.
  native::sendMessage(holder->ID(), "addObserver:forKeyPath:options:context:",
                      {observer, native::makeString("updatePreview"), int64_t(1), native::Value::pointer(&record)});
  // The value starts as false, so three flips give true, false, true and leave it at true.
  for (int i = 0; i < 3; ++i) holder->updatePrintPreview();
  EXPECT_EQ(record.values, (std::vector<bool>{true, false, true}));
  EXPECT_TRUE(native::sendMessage(holder->ID(), "updatePreview").boolValue());

  // a value written straight into the holder tells nobody
  holder->updatePreviewValue = false;
  // The getter reads the holder's field and so sees the write, but no change went through the
  // native setter and the count stays at the three flips above.
  EXPECT_EQ(record.values.size(), 3u);
  EXPECT_FALSE(native::sendMessage(holder->ID(), "updatePreview").boolValue());
  // Has to come before the observer's release, and while record still exists, since the
  // observation refers to both.
  native::sendMessage(holder->ID(), "removeObserver:forKeyPath:", {observer, native::makeString("updatePreview")});
  EXPECT_EQ(native::observationCount(holder->ID()), 0u);
  observer->release();
}

TEST_F(PrintAccessoryControllerTest, OnlyATitleThatIsNotEmptyIsSet) {
  const struct {
    const char* name;
    std::string title;
    bool set;
  } cases[] = {{"empty", "", false}, {"Card Options", "Card Options", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PrintAccessoryNSViewControllerPtr holder = PrintAccessoryNSViewController::constructor(view->handle(), c.title);
    native::Object* title = native::sendMessage(holder->ID(), "title").object();
    // An empty title leaves the native title nil rather than setting an empty string, so the
    // presence of an object is what tells the two cases apart.
    EXPECT_EQ(title != nullptr, c.set);
    if (c.set) {
      EXPECT_EQ(native::stringText(title), c.title);
    }
  }
}

TEST_F(PrintAccessoryControllerTest, TheViewEndsAtTheOriginWithItsSizeAndIsTheControllersView) {
  PrintAccessoryNSViewControllerPtr holder =
      PrintAccessoryNSViewController::constructor(view->handle(), "Card Options");
  // The frame set up as (-96, -337, 422, 189) keeps its width and height; just the position is
  // reset.
  EXPECT_EQ(view->geometry(), QRect(0, 0, 422, 189));
  EXPECT_EQ(native::sendMessage(holder->ID(), "view").object(), view->handle());
}

TEST_F(PrintAccessoryControllerTest, AnInstanceWhoseHolderHasEndedAnswersNothingAndChangesNothing) {
  PrintAccessoryNSViewControllerPtr holder =
      PrintAccessoryNSViewController::constructor(view->handle(), "Card Options");
  // Turns the value to true first, so that the false read after the holder has ended cannot be the
  // last value still showing.
  holder->updatePrintPreview();
  // This extra reference keeps the native instance alive past holder.reset(); the release at the
  // end of the test balances it.
  native::Object* instance = holder->ID()->retain();  // as a print panel holds it
  holder.reset();
  EXPECT_EQ(native::sendMessage(instance, "keyPathsForValuesAffectingPreview").object(), nullptr);
  EXPECT_FALSE(native::sendMessage(instance, "updatePreview").boolValue());
  // Without a holder there is nowhere to store the value, so the call must neither crash nor make
  // the getter answer true.
  native::sendMessage(instance, "setUpdatePreview:", {true});
  EXPECT_FALSE(native::sendMessage(instance, "updatePreview").boolValue());
  instance->release();
}
