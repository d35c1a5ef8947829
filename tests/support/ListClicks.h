#pragma once
// Clicking a check box in a list box as the user does.
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>

#include "platform/framework/ui/Listbox.h"

namespace list_clicks {

inline void clickCheck(framework::ui::Listbox* list, int32_t row, int32_t column) {
  const QModelIndex index = list->model()->index(row, column);
  list->scrollTo(index);
  QStyleOptionViewItem option;
  option.initFrom(list->viewport());
  option.rect = list->visualRect(index);
  option.features |= QStyleOptionViewItem::HasCheckIndicator;
  const QRect box = list->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, list);
  QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, box.center());
}

}  // namespace list_clicks
