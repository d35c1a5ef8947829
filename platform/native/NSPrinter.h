#pragma once
// AppKit's printer: one printer the printing system knows, by name. The
// printers come from one replaceable source (setPrinterSource), by default
// Qt's list of the system's printers (QPrinterInfo).
//
// Messages: +printerWithName:, +printerNames, -name, -type (the make and
// model), -deviceDescription (a dictionary: "NSDeviceIsPrinter" "YES").
#include <functional>
#include <string>
#include <vector>

#include "platform/corefoundation/CFDictionary.h"
#include "platform/runtime/Registry.h"

namespace native {

// The two-sided settings a printer may offer.
enum class TwoSided { Off, LongEdge, ShortEdge };

// One printer of the printing system.
struct PrinterDescription {
  std::string name;
  std::string makeAndModel;
  bool isDefault = false;
  // The two-sided settings it supports besides Off.
  std::vector<TwoSided> twoSided;
  bool operator==(const PrinterDescription& other) const {
    return name == other.name && makeAndModel == other.makeAndModel && isDefault == other.isDefault &&
           twoSided == other.twoSided;
  }
};
using PrinterSource = std::function<std::vector<PrinterDescription>()>;

// Replaces the printer source and answers the one it replaces (empty for
// the default). Empty puts the default back: the system's printers, none
// without a GUI application.
PrinterSource setPrinterSource(PrinterSource source);
// The printers the source gives now.
std::vector<PrinterDescription> knownPrinters();
// The printers the source gave when last asked here: asks it on first use
// and after setPrinterSource, else answers without asking (asking the
// system's printing service costs a round trip).
const std::vector<PrinterDescription>& recentPrinters();
// Asks the source again for recentPrinters; true when the printers differ.
bool refreshRecentPrinters();

class NSPrinter : public Object {
 public:
  explicit NSPrinter(PrinterDescription description);
  ~NSPrinter() override;
  static ClassRecord& classRecord();

  // An autoreleased printer of that name; "" names the default printer (or
  // the first one when none is the default). Nil when no known printer
  // fits.
  static NSPrinter* named(const std::string& name);

  const std::string& name() const { return description_.name; }
  const std::string& type() const { return description_.makeAndModel; }
  corefoundation::CFDictionaryRef deviceDescription();

 private:
  PrinterDescription description_;
  corefoundation::CFMutableDictionaryRef deviceDescription_ = nullptr;
};

// Registers "NSPrinter" once; later calls do nothing.
void registerPrinterClass();

}  // namespace native
