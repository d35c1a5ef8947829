#pragma once
// The print info's sheet as Qt's printing classes take it, both ways: the
// paper (portrait sides in points), the orientation and the margins.
#include <QPageLayout>

#include "platform/native/NSPrintInfo.h"

namespace native {

// The print info's paper and orientation with the given margins, in points.
QPageLayout pageLayoutOf(const NSPrintInfo& info, const QMarginsF& margins);
// The print info's own margins (left, top, right, bottom), in points.
QMarginsF marginsOf(const NSPrintInfo& info);
// Takes the layout's paper, orientation and margins into the print info.
void applyPageLayout(NSPrintInfo& info, const QPageLayout& layout);

}  // namespace native
