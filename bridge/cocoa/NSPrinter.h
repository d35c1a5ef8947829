#pragma once
// The program's wrapper of one AppKit printer: its name, its type (make and
// model) and its device description. Each read asks the printer again; a
// wrapper holding no printer answers "" and nil.
#include <memory>
#include <string>

#include "bridge/cocoa/CocoaObject.h"

class NSPrinter;
using NSPrinterPtr = std::shared_ptr<NSPrinter>;

class NSPrinter : public CocoaObject {
 public:
  using CocoaObject::CocoaObject;

  std::string name() const;
  std::string type() const;
  // AppKit's description dictionary (not retained).
  native::Object* deviceDescription() const;

  std::string className() const override { return "NSPrinter"; }
};
