/*
 * Lets Qt's page setup dialog edit a print info through a QPrinter: the printer is loaded with the
 * print info's layout, the dialog changes the printer, and acceptance copies the layout back. The
 * modal and sheet paths share these steps, but only the modal one gives way to a replaceable
 * runner. Both dereference the print info unchecked, so the message handlers refuse nil before
 * calling them.
 */
#include "platform/native/NSPageLayout.h"

#include <QPageSetupDialog>
#include <QPrinter>
#include <QWidget>
#include <memory>
#include <string>
#include <utility>

#include "platform/native/NSPrintInfo.h"
#include "platform/native/NSWindow.h"
#include "platform/native/PrintInfoPaper.h"

namespace native {

namespace {

// A printer standing for the print info's sheet.
void configure(QPrinter& printer, const NSPrintInfo& info) {
  printer.setPageLayout(pageLayoutOf(info, marginsOf(info)));
}

[[noreturn]] void raiseNilPrintInfo(const char* selector) {
  raiseNativeException(kNSInvalidArgumentException, std::string("-[NSPageLayout ") + selector + "]: nil print info");
}

// Holds the one runner for the whole process; an empty function means the built-in dialog. The
// reference lets the setter swap it in place.
PageLayoutRunner& layoutRunner() {
  static PageLayoutRunner runner;
  return runner;
}

}  // namespace

PageLayoutRunner setPageLayoutRunner(PageLayoutRunner runner) {
  // Handing back the previous runner lets a caller install its own for a while and then restore
  // what was there.
  return std::exchange(layoutRunner(), std::move(runner));
}

NSPageLayout::NSPageLayout() : Object(&classRecord()) {}

NSPageLayout::~NSPageLayout() {
  // Balances the retain made for each controller when it was added.
  for (Object* controller : accessories_) controller->release();
}

ClassRecord& NSPageLayout::classRecord() {
  static ClassRecord record{"NSPageLayout"};
  return record;
}

bool NSPageLayout::runModal(NSPrintInfo* info) {
  // An installed runner takes over completely: no printer or dialog is made, and its answer is
  // returned as it is.
  if (const PageLayoutRunner& runner = layoutRunner()) return runner(info);
  QPrinter printer;
  configure(printer, *info);
  QPageSetupDialog dialog(&printer);
  // Until this point the dialog has changed only the local printer, so leaving here keeps the
  // print info as it was.
  if (dialog.exec() != QDialog::Accepted) return false;
  applyPageLayout(*info, printer.pageLayout());
  return true;
}

void NSPageLayout::beginSheet(NSPrintInfo* info, QWidget* window) {
  // The printer lives as long as the connection, which ends after the dialog.
  auto printer = std::make_shared<QPrinter>();
  configure(*printer, *info);
  auto* dialog = new QPageSetupDialog(printer.get(), window);
  dialog->setWindowModality(Qt::WindowModal);
  // This method returns while the dialog is still open, so the print info needs its own reference
  // until the finished handler runs. That handler releases it whether the dialog was accepted or
  // rejected.
  info->retain();
  QObject::connect(dialog, &QDialog::finished, dialog, [dialog, printer, info](int result) {
    if (result == QDialog::Accepted) applyPageLayout(*info, printer->pageLayout());
    info->release();
    // Deletion is put off to the event loop because this runs inside the dialog's own signal.
    dialog->deleteLater();
  });
  dialog->open();
}

void NSPageLayout::addAccessoryController(Object* controller) {
  if (!controller) return;
  controller->retain();
  accessories_.push_back(controller);
}

void registerPageLayoutClass() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  classNamed("NSObject");  // the built-in classes come first
  registerPrintInfoClass();
  ClassRecord* cls = registerClass(NSPageLayout::classRecord(), "NSObject", [] { return new NSPageLayout(); });
  addClassMethod(cls, "pageLayout", "@#:", [](ClassRecord*) -> Object* { return autoreleased(new NSPageLayout()); });
  addInstanceMethod(cls, "runModal",
                    "i@:", [](NSPageLayout* self) { return int32_t(self->runModal(NSPrintInfo::shared())); });
  // Answers 1 or 0 from the bool, as the "i" return type asks for an integer.
  addInstanceMethod(cls, "runModalWithPrintInfo:", "i@:@", [](NSPageLayout* self, NSPrintInfo* info) {
    if (!info) raiseNilPrintInfo("runModalWithPrintInfo:");
    return int32_t(self->runModal(info));
  });
  addInstanceMethod(
      cls, "beginSheetWithPrintInfo:modalForWindow:delegate:didEndSelector:contextInfo:", "v@:@@@:^v",
      [](NSPageLayout* self, NSPrintInfo* info, NSWindow* window) {
        if (!info) raiseNilPrintInfo("beginSheetWithPrintInfo:modalForWindow:delegate:didEndSelector:contextInfo:");
        // With no window the dialog opens without a parent.
        self->beginSheet(info, window ? window->widget() : nullptr);
      });
  addInstanceMethod(cls, "addAccessoryController:", "v@:@",
                    [](NSPageLayout* self, Object* controller) { self->addAccessoryController(controller); });
}

}  // namespace native
