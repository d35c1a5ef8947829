#pragma once
// The two-sided setting a PDF asks of whoever prints it: the document's
// viewer preference "/Duplex" ("/Simplex", "/DuplexFlipLongEdge" or
// "/DuplexFlipShortEdge"), which PDF viewers take as their print dialog's
// two-sided choice.
#include <string>

#include "platform/native/NSPrinter.h"

namespace native {

// Adds the preference to the PDF file at `path` as an incremental update
// (the document catalog written again with the preference, a cross-reference
// section for it and a trailer pointing back at the previous one), leaving
// every byte before it as it was. False, the file unchanged, when the file
// cannot be read or written, is no PDF with a cross-reference table and a
// trailer naming its catalog, or its catalog has viewer preferences already.
bool addTwoSidedPreference(const std::string& path, TwoSided setting);

// The name the PDF's latest "/Duplex" preference gives ("Simplex",
// "DuplexFlipLongEdge", "DuplexFlipShortEdge"); "" when it gives none.
std::string twoSidedPreferenceOf(const std::string& pdf);

}  // namespace native
