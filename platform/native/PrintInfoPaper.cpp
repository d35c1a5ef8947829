/*
 * Translates between a print info's sheet and Qt's page layout. Qt keeps the paper's size upright
 * and the orientation apart, so both directions sort the two sides into shorter and longer instead
 * of trusting their order. Lengths are in points throughout.
 */
#include "platform/native/PrintInfoPaper.h"

#include <QPageSize>
#include <QSizeF>
#include <algorithm>

#include "platform/corefoundation/CFString.h"
#include "platform/native/NSValue.h"

namespace native {

using namespace corefoundation;

QPageLayout pageLayoutOf(const NSPrintInfo& info, const QMarginsF& margins) {
  NSSize32 paper = info.paperSize();
  const bool landscape = info.orientation() == 1;
  // A landscape sheet may come with its sides turned: 792 by 612 becomes a 612 by 792 page with
  // the Landscape orientation, so it is not turned twice.
  const double shorter = std::min(paper.width, paper.height);
  const double longer = std::max(paper.width, paper.height);
  QPageSize size(QSizeF(shorter, longer), QPageSize::Point, QString(), QPageSize::ExactMatch);
  return QPageLayout(size, landscape ? QPageLayout::Landscape : QPageLayout::Portrait, margins, QPageLayout::Point);
}

QMarginsF marginsOf(const NSPrintInfo& info) {
  return QMarginsF(info.margin(kNSLeftMarginKey), info.margin(kNSTopMarginKey), info.margin(kNSRightMarginKey),
                   info.margin(kNSBottomMarginKey));
}

void applyPageLayout(NSPrintInfo& info, const QPageLayout& layout) {
  const QSizeF points = layout.pageSize().size(QPageSize::Point);
  // A layout without a usable page size leaves the print info's paper as it is; orientation and
  // margins are still taken.
  if (points.width() > 0 && points.height() > 0) {
    NSSize32 portrait{float(std::min(points.width(), points.height())),
                      float(std::max(points.width(), points.height()))};
    auto* value = new NSValue(Structure::of(kNSSizeType, portrait));
    CFDictionarySetValue(info.dictionary(), CFStringMakeConstant(kNSPaperSizeKey), value);
    // Gives back the reference that came with `new`; the dictionary holds its own.
    value->release();
  }
  info.setOrientation(layout.orientation() == QPageLayout::Landscape ? 1 : 0);
  const QMarginsF margins = layout.margins(QPageLayout::Point);
  info.setMargin(kNSLeftMarginKey, float(margins.left()));
  info.setMargin(kNSTopMarginKey, float(margins.top()));
  info.setMargin(kNSRightMarginKey, float(margins.right()));
  info.setMargin(kNSBottomMarginKey, float(margins.bottom()));
}

}  // namespace native
