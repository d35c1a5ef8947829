/*
 * Collects accessory controllers, watches the key paths they name, and shows a window-modal dialog
 * built from them. Adding a controller retains it and makes this panel its observer; a change
 * comes back as an observeValueForKeyPath message, which ends in accessoryChanged and asks the
 * open dialog for a new preview. Running the panel keeps it alive until the user decides, then
 * passes the decision to the caller. Registration ties these methods to their message names.
 */
#include "platform/native/NSPrintPanel.h"

#include <QDialog>
#include <QPrinter>
#include <memory>
#include <utility>

#include "platform/corefoundation/CFArray.h"
#include "platform/framework/SystemLog.h"
#include "platform/native/Foundation.h"
#include "platform/native/KeyValueObserving.h"
#include "platform/native/NSPrintOperation.h"
#include "platform/native/NSView.h"
#include "platform/native/NSViewController.h"
#include "platform/native/PrintPanelDialog.h"

namespace native {

using namespace corefoundation;

namespace {

// The key paths the controller names as affecting the preview.
std::vector<std::string> previewKeyPaths(Object* controller) {
  // The list stays empty when the controller lacks the method or its answer has no allObjects, so
  // such a controller is simply not observed. Elements that are not strings are skipped.
  std::vector<std::string> paths;
  SEL asks = selectorNamed("keyPathsForValuesAffectingPreview");
  if (!respondsToSelector(controller, asks)) return paths;
  Object* set = sendMessage(controller, asks).object();
  if (!set || !respondsToSelector(set, selectorNamed("allObjects"))) return paths;
  auto* all = static_cast<CFArrayRef>(sendMessage(set, "allObjects").object());
  for (CFIndex i = 0, n = all ? CFArrayGetCount(all) : 0; i < n; ++i) {
    const auto* path = static_cast<const Object*>(CFArrayGetValueAtIndex(all, i));
    if (isString(path)) paths.push_back(stringText(path));
  }
  return paths;
}

// The title stays empty and the view null when the controller does not offer them; an answer that
// is not an NSView counts as no view.
PrintPanelDialog::Accessory accessoryOf(Object* controller) {
  PrintPanelDialog::Accessory accessory{"", nullptr};
  if (respondsToSelector(controller, selectorNamed("title")))
    accessory.title = stringText(sendMessage(controller, "title").object());
  if (respondsToSelector(controller, selectorNamed("view"))) {
    if (auto* view = dynamic_cast<NSView*>(sendMessage(controller, "view").object())) accessory.view = view->widget();
  }
  return accessory;
}

}  // namespace

NSPrintPanel::NSPrintPanel() : Object(&classRecord()) {}

NSPrintPanel::~NSPrintPanel() {
  if (dialog_) delete dialog_.data();
  // Observers are removed before the controllers are released, because observed_ holds plain
  // pointers that rely on the references in controllers_.
  for (const auto& [controller, path] : observed_) {
    try {
      removeObserver(controller, this, path);
    } catch (const NativeException&) {
      // removed already
    }
  }
  for (Object* controller : controllers_) controller->release();
}

ClassRecord& NSPrintPanel::classRecord() {
  static ClassRecord record{"NSPrintPanel"};
  return record;
}

// Records each registration as a pair, so that the destructor undoes exactly those, even if the
// controller would name other key paths by then.
void NSPrintPanel::observe(Object* controller) {
  for (const std::string& path : previewKeyPaths(controller)) {
    addObserver(controller, this, path, kNSKeyValueObservingOptionNew, nullptr);
    observed_.emplace_back(controller, path);
  }
}

void NSPrintPanel::addAccessoryController(Object* controller) {
  if (!controller) return;
  // Compared by pointer: a controller added again would otherwise get two panes and be observed
  // twice.
  for (Object* held : controllers_) {
    if (held == controller) return;
  }
  controllers_.push_back(controller->retain());
  observe(controller);
}

void NSPrintPanel::accessoryChanged(Object* controller) {
  // The controller refreshes itself first, so that a preview drawn later can show its new state.
  // This message goes out even when no dialog is open.
  if (controller && respondsToSelector(controller, selectorNamed("updatePreview")))
    sendMessage(controller, "updatePreview");
  // The cast holds because run stores nothing but a PrintPanelDialog in dialog_.
  if (auto* open = static_cast<PrintPanelDialog*>(dialog_.data())) open->schedulePreview();
}

QDialog* NSPrintPanel::dialog() const { return dialog_.data(); }

void NSPrintPanel::run(NSPrintOperation* operation, QWidget* window, Done done) {
  std::vector<PrintPanelDialog::Accessory> accessories;
  for (Object* controller : controllers_) {
    PrintPanelDialog::Accessory accessory = accessoryOf(controller);
    // A controller without a view stays listed and observed but gets no pane: of three controllers
    // with one viewless, the dialog receives two.
    if (accessory.view) accessories.push_back(std::move(accessory));
  }
  retain();  // until the user has decided
  auto* dialog = new PrintPanelDialog(operation, options, defaultButtonTitle, std::move(accessories), window,
                                      [this, done = std::move(done)](bool accepted, QPrinter* printer) {
                                        // The dialog is deleted from the event loop, not here, as
                                        // this callback is called by it. Clearing dialog_ makes
                                        // dialog() answer nil already while done runs.
                                        if (dialog_) dialog_->deleteLater();
                                        dialog_.clear();
                                        // Takes over the reference from retain() above and drops
                                        // it on leaving the callback, so the panel outlives done
                                        // even if the caller has released it.
                                        const Owned<NSPrintPanel> heldUntilDone(this);
                                        done(accepted, printer);
                                      });
  dialog_ = dialog;
  dialog->open();
}

void registerPrintPanelClass() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  classNamed("NSObject");  // the built-in classes come first
  registerViewControllerClass();
  ClassRecord* cls = registerClass(NSPrintPanel::classRecord(), "NSObject", [] { return new NSPrintPanel(); });
  // Each message makes a new panel, so options and accessories are not shared between callers.
  addClassMethod(cls, "printPanel", "@#:", [](ClassRecord*) -> Object* { return autoreleased(new NSPrintPanel()); });
  addInstanceMethod(cls, "addAccessoryController:", "v@:@", [](const Value& self, SEL cmd, const Arguments& args) {
    Object* controller = args.empty() ? nullptr : args[0].object();
    // The message raises for nil or another class, where the C++ method ignores nil and does not
    // check the class.
    if (!controller || !dynamic_cast<NSViewController*>(controller))
      raiseNativeException(kNSInvalidArgumentException,
                           "-[NSPrintPanel " + selectorName(cmd) + "]: no view controller");
    self.objectAs<NSPrintPanel>()->addAccessoryController(controller);
    return Value();
  });
  addInstanceMethod(cls, "accessoryControllers", "@@:", [](NSPrintPanel* self) -> Object* {
    // A new array for each call: changing it leaves the panel's own list alone.
    CFMutableArrayRef array = CFArrayCreateMutable(nullptr, 0, &kCFTypeArrayCallBacks);
    for (Object* controller : self->accessoryControllers()) CFArrayAppendValue(array, controller);
    return autorelease(array);
  });
  addInstanceMethod(cls, "options", "q@:", [](NSPrintPanel* self) { return self->options; });
  addInstanceMethod(cls, "setOptions:", "v@:q", [](NSPrintPanel* self, int32_t options) { self->options = options; });
  addInstanceMethod(cls, "defaultButtonTitle",
                    "@@:", [](NSPrintPanel* self) { return makeString(self->defaultButtonTitle); });
  addInstanceMethod(cls, "setDefaultButtonTitle:", "v@:@", [](const Value& self, SEL cmd, const Arguments& args) {
    self.objectAs<NSPrintPanel>()->defaultButtonTitle = stringArgument(args.empty() ? Value() : args[0], cmd);
    return Value();
  });
  addInstanceMethod(cls, "observeValueForKeyPath:ofObject:change:context:", "v@:@@@^v",
                    [](const Value& self, SEL, const Arguments& args) {
                      // Argument 0 is the key path and 1 the observed object, here the controller.
                      // With fewer arguments the controller is null, and accessoryChanged just
                      // schedules the preview.
                      self.objectAs<NSPrintPanel>()->accessoryChanged(args.size() > 1 ? args[1].object() : nullptr);
                      return Value();
                    });
}

}  // namespace native
