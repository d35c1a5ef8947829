/*
 * Answers which printers exist, from a replaceable source function or else from Qt, and wraps
 * single ones as NSPrinter objects. One path asks the source on every call and serves lookups by
 * name and the list of names; the other keeps the last answer until it is refreshed or the source
 * is replaced. An NSPrinter holds its own copy of a description, so later changes in the source do
 * not reach it.
 */
#include "platform/native/NSPrinter.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPrinterInfo>
#include <utility>

#include "platform/corefoundation/CFArray.h"
#include "platform/corefoundation/CFString.h"

namespace native {

using namespace corefoundation;

namespace {

PrinterSource& sourceSlot() {
  static PrinterSource source;
  return source;
}

// The flag tells "never asked" from "asked and found none", so that an empty list is not asked for
// again on each use.
struct RecentPrinters {
  bool asked = false;
  std::vector<PrinterDescription> printers;
};

RecentPrinters& recentSlot() {
  static RecentPrinters recent;
  return recent;
}

std::vector<PrinterDescription> systemPrinters() {
  std::vector<PrinterDescription> printers;
  // The cast gives null both without an application and with a plain QCoreApplication; the answer
  // is then no printers.
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return printers;
  for (const QPrinterInfo& info : QPrinterInfo::availablePrinters()) {
    PrinterDescription printer{
        info.printerName().toStdString(), info.makeAndModel().toStdString(), info.isDefault(), {}};
    const QList<QPrinter::DuplexMode> modes = info.supportedDuplexModes();
    // DuplexAuto counts as both edges: modes None and Auto give LongEdge, ShortEdge, while None
    // and LongSide give LongEdge alone. The fixed order matters, since descriptions compare these
    // lists element by element.
    const bool automatic = modes.contains(QPrinter::DuplexAuto);
    if (automatic || modes.contains(QPrinter::DuplexLongSide)) printer.twoSided.push_back(TwoSided::LongEdge);
    if (automatic || modes.contains(QPrinter::DuplexShortSide)) printer.twoSided.push_back(TwoSided::ShortEdge);
    printers.push_back(std::move(printer));
  }
  return printers;
}

Object* autoreleasedString(const std::string& text) { return autoreleased(CFStringCreateWithUTF8(text)); }

}  // namespace

PrinterSource setPrinterSource(PrinterSource source) {
  // Forgets the old source's printers, so the next recentPrinters asks the new source.
  recentSlot() = RecentPrinters{};
  return std::exchange(sourceSlot(), std::move(source));
}

std::vector<PrinterDescription> knownPrinters() {
  const PrinterSource& source = sourceSlot();
  return source ? source() : systemPrinters();
}

// The reference is to the shared list itself; a refresh or a new source replaces its contents, so
// copy what must last longer.
const std::vector<PrinterDescription>& recentPrinters() {
  RecentPrinters& recent = recentSlot();
  if (!recent.asked) refreshRecentPrinters();
  return recent.printers;
}

bool refreshRecentPrinters() {
  RecentPrinters& recent = recentSlot();
  std::vector<PrinterDescription> now = knownPrinters();
  // The first answer counts as a change even when it is empty. After that the lists are compared
  // in order, so the same printers in another order also give true.
  const bool changed = !recent.asked || now != recent.printers;
  recent.asked = true;
  recent.printers = std::move(now);
  return changed;
}

NSPrinter::NSPrinter(PrinterDescription description) : Object(&classRecord()), description_(std::move(description)) {}

NSPrinter::~NSPrinter() {
  if (deviceDescription_) CFRelease(deviceDescription_);
}

ClassRecord& NSPrinter::classRecord() {
  static ClassRecord record{"NSPrinter"};
  return record;
}

NSPrinter* NSPrinter::named(const std::string& name) {
  const std::vector<PrinterDescription> printers = knownPrinters();
  // Points into the local list, which is enough because the new NSPrinter copies the description
  // before the list goes.
  const PrinterDescription* found = nullptr;
  for (const PrinterDescription& printer : printers) {
    if (name.empty() ? printer.isDefault : printer.name == name) {
      found = &printer;
      break;
    }
  }
  // With printers A and B, where B is the default, "" finds B; with no default it falls back to A.
  // An unknown name never falls back and gives nil.
  if (!found && name.empty() && !printers.empty()) found = &printers.front();
  return found ? autoreleased(new NSPrinter(*found)) : nullptr;
}

// Built on first use and kept until the printer is destroyed; the caller gets no reference of its
// own.
CFDictionaryRef NSPrinter::deviceDescription() {
  if (!deviceDescription_) {
    deviceDescription_ =
        CFDictionaryCreateMutable(nullptr, 0, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks);
    CFStringRef yes = CFStringCreateWithUTF8("YES");
    CFDictionarySetValue(deviceDescription_, CFStringMakeConstant("NSDeviceIsPrinter"), yes);
    // The dictionary's value callbacks retain the string, so the creating reference is given up
    // here.
    CFRelease(yes);
  }
  return deviceDescription_;
}

void registerPrinterClass() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  classNamed("NSObject");  // the built-in classes come first
  ClassRecord* cls = registerClass(NSPrinter::classRecord(), "NSObject");
  addClassMethod(cls, "printerWithName:", "@#:@", [](ClassRecord*, Object* name) -> Object* {
    auto* string = cf_cast<StringObject>(name);
    // Unlike NSPrinter::named, the message does not take an empty name for the default printer:
    // that, or an argument that is no string, gives nil.
    return string && !string->utf8().empty() ? NSPrinter::named(string->utf8()) : nullptr;
  });
  addClassMethod(cls, "printerNames", "@#:", [](ClassRecord*) -> Object* {
    CFMutableArrayRef names = CFArrayCreateMutable(nullptr, 0, &kCFTypeArrayCallBacks);
    // Asks the source anew rather than using the remembered list.
    for (const PrinterDescription& printer : knownPrinters())
      CFArrayAppendValue(names, autoreleasedString(printer.name));
    return autoreleased(names);
  });
  addInstanceMethod(cls, "name", "@@:", [](NSPrinter* self) { return autoreleasedString(self->name()); });
  addInstanceMethod(cls, "type", "@@:", [](NSPrinter* self) { return autoreleasedString(self->type()); });
  addInstanceMethod(cls, "deviceDescription", "@@:", [](NSPrinter* self) -> Object* {
    return const_cast<DictionaryObject*>(self->deviceDescription());
  });
}

}  // namespace native
