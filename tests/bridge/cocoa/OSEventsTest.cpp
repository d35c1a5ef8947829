// Method injection: type encodings, one replacement per class and
// selector, the map from native views to their controls with its weak
// entries, and a sent message reaching the replacement.
#include "bridge/cocoa/OSEvents.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/framework/ui/Canvas.h"
#include "platform/native/Foundation.h"
#include "platform/native/NSView.h"
#include "platform/runtime/Registry.h"

namespace {

// The tests each pass a class name of their own. A replacement stays with its class after the test
// that registered it, so a shared name would let one test's implementation answer in another.
native::ClassRecord* viewClass(const char* name) {
  auto* record = new native::ClassRecord{name};  // records live for the whole process
  return native::registerClass(*record, "NSView");
}

// A canvas whose native view is of the given class.
class PrintedCanvas : public framework::ui::Canvas {
 public:
  explicit PrintedCanvas(native::ClassRecord* cls) { adoptNativeView(new native::NSView(cls, this, false)); }
};

native::Value answer(const char* text) { return native::makeString(text); }

// The expected string is the result's code, then "@:" for receiver and selector, then the
// arguments in order. In the last row kVoid gives "v" and kRange gives "^^{NSRange}", while the
// kinds 9 and -1 add no text, so the result is "v@:^^{NSRange}".
TEST(OSEventsTest, TheEncodingJoinsResultReceiverSelectorAndArguments) {
  const struct {
    const char* name;
    int32_t result;
    std::vector<int32_t> args;
    const char* types;
  } cases[] = {
      {"knowsPageRange:", OSEvents::kBoolean, {OSEvents::kPointer}, "B@:@"},
      {"rectForPage:", OSEvents::kRect, {OSEvents::kUnsignedLong}, "^^{NSRect}@:L"},
      {"printJobTitle", OSEvents::kObject, {}, "@@:"},
      {"kind 9 adds nothing", OSEvents::kVoid, {9, OSEvents::kRange, -1}, "v@:^^{NSRange}"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(OSEvents::createFunctionStructure(c.result, c.args), c.types);
  }
}

TEST(OSEventsTest, OneReplacementPerClassAndBothControlsFound) {
  native::ClassRecord* cls = viewClass("OSEventsSharedView");
  PrintedCanvas first(cls);
  PrintedCanvas second(cls);
  // The closures below hold references to these counters, which end with the test. No message for
  // this selector may reach the class afterwards, which is one more reason for the class name to
  // be unique.
  int firstCalls = 0;
  int secondCalls = 0;
  OSEvents::Register(&first, "printJobTitle",
                     [&](const native::Value&, native::SEL, const native::Arguments&) {
                       ++firstCalls;
                       return answer("first");
                     },
                     OSEvents::kObject, {});
  // This registration adds the second view to the map, but the class already has a method for the
  // selector, so the closure is not installed.
  OSEvents::Register(&second, "printJobTitle",
                     [&](const native::Value&, native::SEL, const native::Arguments&) {
                       ++secondCalls;
                       return answer("second");
                     },
                     OSEvents::kObject, {});
  // Registering the same control a second time changes nothing either: "again" would otherwise
  // show up in the answer checked below.
  OSEvents::Register(&first, "printJobTitle",
                     [&](const native::Value&, native::SEL, const native::Arguments&) { return answer("again"); },
                     OSEvents::kObject, {});
  EXPECT_TRUE(OSEvents::isRegistered("OSEventsSharedView", "printJobTitle"));
  EXPECT_EQ(OSEvents::findControl(first.handle()), &first);
  EXPECT_EQ(OSEvents::findControl(second.handle()), &second);
  std::string types;
  // The lookup goes through the class, not through a view, and also hands back the encoding stored
  // with the method: kObject without arguments is "@@:".
  ASSERT_TRUE(native::instanceMethodFor(cls, native::selectorNamed("printJobTitle"), &types));
  EXPECT_EQ(types, "@@:");
  // The message goes to the second view on purpose. The method belongs to the class, so the first
  // closure runs and the counters end at 1 and 0.
  EXPECT_EQ(native::stringText(native::guardedSend(second.handle(), "printJobTitle").object()), "first")
      << "the first implementation answers for every view of the class";
  EXPECT_EQ(firstCalls, 1);
  EXPECT_EQ(secondCalls, 0);
}

TEST(OSEventsTest, ASentMessageReachesTheImplementationWithTheReceiver) {
  native::ClassRecord* cls = viewClass("OSEventsPrintedView");
  PrintedCanvas canvas(cls);
  framework::ui::RectControl* found = nullptr;
  OSEvents::Register(&canvas, "knowsPageRange:",
                     [&](const native::Value& self, native::SEL, const native::Arguments& args) {
                       // One implementation serves all views of the class, so it has to find its
                       // control from the receiver. This lookup is the way to do so.
                       found = OSEvents::findControl(self.object());
                       return native::Value(!args.empty());
                     },
                     OSEvents::kBoolean, {OSEvents::kPointer});
  // A null pointer still counts as one argument, so args is not empty and the closure answers
  // true.
  EXPECT_TRUE(native::guardedSend(canvas.handle(), "knowsPageRange:", {native::Value::pointer(nullptr)}).boolValue());
  EXPECT_EQ(found, &canvas);

  // This view shares the class and therefore its method, but the map is kept by view, so the
  // lookup finds no control for it.
  PrintedCanvas unregistered(cls);
  EXPECT_EQ(OSEvents::findControl(unregistered.handle()), nullptr) << "a view of the class never registered";
  EXPECT_EQ(OSEvents::findControl(nullptr), nullptr);
}

TEST(OSEventsTest, AGoneControlAnswersNilAndANewRegistrationTakesItsPlace) {
  native::ClassRecord* cls = viewClass("OSEventsLoneView");
  // The view is made without a control, so the test can pair it with one canvas after another and
  // destroy the canvas while the view lives on.
  native::Owned<native::NSView> view(new native::NSView(cls, nullptr, false));
  auto nothing = [](const native::Value&, native::SEL, const native::Arguments&) { return native::Value(); };
  auto live = std::make_unique<PrintedCanvas>(cls);
  auto gone = std::make_unique<PrintedCanvas>(cls);
  OSEvents::RegisterView(view.get(), gone.get(), "printJobTitle", nothing, OSEvents::kObject, {});
  OSEvents::RegisterView(view.get(), live.get(), "printJobTitle", nothing, OSEvents::kObject, {});
  EXPECT_EQ(OSEvents::findControl(view.get()), gone.get()) << "a live entry is not replaced";
  gone.reset();
  // The map does not keep the control alive. Once the canvas is destroyed the lookup answers null,
  // and it also clears the entry, which leaves room for the next registration.
  EXPECT_EQ(OSEvents::findControl(view.get()), nullptr);
  OSEvents::RegisterView(view.get(), live.get(), "printJobTitle", nothing, OSEvents::kObject, {});
  EXPECT_EQ(OSEvents::findControl(view.get()), live.get()) << "after the lookup removed the entry";

  // A view at the address of a destroyed one is not shut out by the old entry.
  live.reset();
  PrintedCanvas next(cls);
  // Unlike the case above, no lookup comes between the end of the old control and this call, so
  // the registration itself has to notice that the entry is dead and replace it.
  OSEvents::RegisterView(view.get(), &next, "printJobTitle", nothing, OSEvents::kObject, {});
  EXPECT_EQ(OSEvents::findControl(view.get()), &next);
}

}  // namespace
