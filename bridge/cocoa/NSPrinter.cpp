/*
 * Reads a printer's texts and description by message, with both texts going through one helper
 * that converts the native string to UTF-8.
 */
#include "bridge/cocoa/NSPrinter.h"

#include "bridge/cocoa/Mervane2015Messaging.h"

namespace {

std::string textAnswer(const NSPrinter& printer, const char* selector) {
  return Mervane2015::textOf(Mervane2015::objectOf(native::guardedSend(printer.ID(), selector))).toUTF8();
}

}  // namespace

std::string NSPrinter::name() const { return textAnswer(*this, "name"); }

std::string NSPrinter::type() const { return textAnswer(*this, "type"); }

native::Object* NSPrinter::deviceDescription() const {
  // Borrowed from AppKit: a caller that keeps it must retain it.
  return Mervane2015::objectOf(native::guardedSend(ID(), "deviceDescription"));
}
