#pragma once
// The physical make-up of one card: how the card is cut and folded from a
// sheet (the card type), its orientation, the choice of sheet margin and
// the print settings of the paper (a print info). From these calcPages
// computes what the rest of the program reads, all in points: the sheet's
// printable area (printSize), the margin used on every edge and at the
// folds (margin) and the size of one card page (pageSize).
//
// Saved form (settings): "cardOrientation", "cardType", "marginOption"
// (integers), "differentCardSize" and "differentCustomCardSize" ([width,
// height]), "differentCardSizeIsPaperSize", "differentCardSizeToFitEnvelope",
// "useDifferentCardSize" (Booleans), "NSPageSetup" (a keyed archive of the
// print info's attribute dictionary) and "_objectID". pageSize, printSize
// and margin are not saved: whoever loads a setup calls calcPages.
//
// A setup made by the constructor refers to the application's shared print
// info itself, so the centring that calcPages sets reaches that shared
// object; a setup loaded from settings that carry a usable "NSPageSetup"
// has a print info of its own.
#include <cstdint>
#include <memory>

#include "bridge/cf/CFDictionary.h"
#include "bridge/cocoa/Mervane2015Geometry.h"
#include "bridge/cocoa/NSPrintInfo.h"
#include "graphics/Geometry.h"
#include "model/serializableObject.h"

class cardSetup;
using cardSetupPtr = std::shared_ptr<cardSetup>;

class cardSetup : public serializableObject {
 public:
  // Which sheet margin calcPages uses.
  enum pageMarginOption : int32_t {
    // The thinnest of the printer's four margins, on every side.
    thinnestPrinterMargin = 0,
    // The thickest of them.
    thickestPrinterMargin = 1,
    // None: the printer's imageable area as it is (only from saved cards).
    imageableArea = 2,
  };

  // How the sheet becomes the card; saved as its number. A saved number
  // outside the list is kept as it is: it has no page size and no page.
  enum class cardTypeOption : int32_t {
    // The whole printable sheet is one page.
    fullSheet = 0,
    // Folded once.
    halfFold = 1,
    // Folded twice.
    quarterFold = 2,
    // Three panels side by side.
    triFold = 3,
  };
  // The card's orientation; saved as its number.
  enum class orientationOption : int32_t {
    portrait = 0,
    // Cut out of the sheet with crop marks.
    square = 1,
    landscape = 2,
  };

  // The shared print info, a half-fold card, the different card sizes 5.5 × 8.5,
  // then calcPages. Object identifier 0 until settings carrying
  // "_objectID" are applied.
  cardSetup();
  ~cardSetup() override = default;

  // Saved, restored and cloned; nothing else depends on these five.
  bool useDifferentCardSize = false;
  CoreGraphics::sizePtr differentCardSize;
  cardTypeOption cardType = cardTypeOption::halfFold;
  orientationOption cardOrientation = orientationOption::portrait;
  bool differentCardSizeToFitEnvelope = false;
  // One card page (width, height), points; computed.
  Mervane2015::TQSize64 pageSize;
  bool differentCardSizeIsPaperSize = false;
  CoreGraphics::sizePtr differentCustomCardSize;
  // Paper, printer and orientation of the sheet.
  NSPrintInfoPtr NSPageSetup;
  // The printable area of the sheet (width, height), points; computed.
  Mervane2015::TQSize64 printSize;
  int32_t marginOption = thinnestPrinterMargin;
  // The sheet margin in points; 0 before the first calcPages.
  double margin = 0;

  // Both sides of the sheet are printed: a full-sheet or half-fold card.
  bool doubleSided() const { return cardType == cardTypeOption::fullSheet || cardType == cardTypeOption::halfFold; }
  // Square cards are cut out.
  bool needsCropMarks() const { return cardOrientation == orientationOption::square; }
  // Computes margin, printSize and pageSize and switches the print info's
  // centring on (off for the imageable-area option). No print info raises
  // NilObjectException; the print system's errors reach the caller.
  void calcPages();
  // 2 for a full-sheet or half-fold card, 1 for a quarter-fold or tri-fold
  // one, 0 for a type outside the list.
  int32_t printablePageCount() const;
  // A new dictionary {"cardType", "cardOrientation"}.
  CFDictionaryPtr styleData() const;
  // Takes "cardType" and "cardOrientation" (each kept when absent), then
  // calcPages. Nil raises NilObjectException.
  void styleData(const CFDictionaryPtr& style);
  bool landscape() const { return cardOrientation == orientationOption::landscape; }

  std::string className() const override { return "cardSetup"; }

 protected:
  // No print info raises NilObjectException. A print info that does not
  // archive is left out and logged, never failing the save.
  CFDictionaryPtr getSettings() override;
  // Reads the keys in table order. A missing or malformed different card
  // size stops it with NilObjectException or TypeMismatchException (the
  // orientation and the type are taken by then). A "NSPageSetup" that
  // does not unarchive to a dictionary keeps the current print info and is
  // logged; a dictionary no print info accepts gives the shared one.
  void setSettings(const CFDictionaryPtr& d) override;
  // A new setup loaded from these settings (same identifier, a print info
  // of its own), its geometry computed.
  framework::Variant makeClone() override;

 private:
  // The print info; raises NilObjectException when there is none.
  NSPrintInfo& printInfo() const;
  void storePageSetup(const CFDictionaryPtr& d) const;
  void restorePageSetup(const CFDictionaryPtr& d);
  void computePageSize(double sheetWidth, double sheetHeight);
};
