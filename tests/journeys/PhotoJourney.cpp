// A camera photo whose EXIF orientation is 6 (stored on its side), dragged
// from a file manager onto the photo holder of a shipped style, stands
// upright on the page. Zoomed with the inspector's zoom arrows and panned
// by a drag inside the holder, given a frame of another theme from the
// frame palette and an effect from the effect picker, the page shows all
// of it.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QPointer>
#include <QTest>
#include <QToolButton>
#include <QUrl>
#include <algorithm>
#include <cstdlib>
#include <string>

#include "app/mainWindow.h"
#include "inspector/propertyEditor.h"
#include "tests/journeys/Program.h"
#include "tests/support/ImageFixtures.h"
#include "tests/support/TestSupport.h"
#include "ui/iconList2015r2.h"

namespace {

const QColor kRed(220, 40, 40);
const QColor kBlue(20, 40, 140);

// Where the photo holder of the style "Party Photo" lies on its front
// page, as fractions of the page.
constexpr double kHolderLeft = 0.05, kHolderTop = 0.1, kHolderWidth = 0.45, kHolderHeight = 0.8;

// The page as the editor shows it: the box of its coloured pixels (the
// style's page is saturated; the desk around it is not).
QRect pageIn(const QImage& editor) {
  QRect box;
  for (int row = 0; row < editor.height(); ++row)
    for (int column = 0; column < editor.width(); ++column) {
      const QColor seen = editor.pixelColor(column, row);
      const int spread =
          std::max({seen.red(), seen.green(), seen.blue()}) - std::min({seen.red(), seen.green(), seen.blue()});
      if (spread > 60) box |= QRect(column, row, 1, 1);
    }
  return box;
}

QRect holderIn(const QRect& page) {
  return QRect(page.left() + int(kHolderLeft * page.width()), page.top() + int(kHolderTop * page.height()),
               int(kHolderWidth * page.width()), int(kHolderHeight * page.height()));
}

bool near(const QColor& seen, const QColor& colour, int tolerance = 40) {
  return std::abs(seen.red() - colour.red()) < tolerance && std::abs(seen.green() - colour.green()) < tolerance &&
         std::abs(seen.blue() - colour.blue()) < tolerance;
}

// The pixels of the area near that colour: how many, and their mean place.
struct Patch {
  int count = 0;
  QPointF centre{-1, -1};
};
Patch whereColourIs(const QImage& picture, const QRect& area, QColor colour) {
  double x = 0, y = 0;
  Patch patch;
  for (int row = area.top(); row <= area.bottom(); ++row)
    for (int column = area.left(); column <= area.right(); ++column)
      if (near(picture.pixelColor(column, row), colour)) {
        x += column;
        y += row;
        ++patch.count;
      }
  if (patch.count > 0) patch.centre = QPointF(x / patch.count, y / patch.count);
  return patch;
}

// The mean colour of the area.
QColor meanColour(const QImage& picture, const QRect& area) {
  double r = 0, g = 0, b = 0;
  for (int row = area.top(); row <= area.bottom(); ++row)
    for (int column = area.left(); column <= area.right(); ++column) {
      const QColor seen = picture.pixelColor(column, row);
      r += seen.red();
      g += seen.green();
      b += seen.blue();
    }
  const double n = double(area.width()) * area.height();
  return QColor(int(r / n), int(g / n), int(b / n));
}

// The holder's border: a band a twelfth of its width inside each side.
std::vector<QRect> borderOf(const QRect& holder) {
  const int band = holder.width() / 12;
  return {QRect(holder.left(), holder.top(), holder.width(), band),
          QRect(holder.left(), holder.bottom() - band, holder.width(), band),
          QRect(holder.left(), holder.top(), band, holder.height()),
          QRect(holder.right() - band, holder.top(), band, holder.height())};
}

// The holder's middle: a tenth of it around its centre.
QRect middleOf(const QRect& holder) {
  return QRect(holder.center() - QPoint(holder.width() / 20, holder.height() / 20),
               QSize(holder.width() / 10, holder.height() / 10));
}

// The editor with nothing selected (a click on the desk at its far
// corner, where no photo reaches).
QImage pageShown() {
  QWidget* canvas = journey::window().myEditor()->widget();
  journey::clickAt(canvas, QPoint(canvas->width() - 5, canvas->height() - 5));
  journey::wait(400);
  return journey::grabEditor().convertToFormat(QImage::Format_RGB32);
}

// A double click as a person's reaches the program: a click, then the
// second press that the window system reports as a double click, and its
// release.
void doubleClickAsAPerson(QWidget* widget, QPoint at) {
  journey::clickAt(widget, at);
  QTest::mouseDClick(widget, Qt::LeftButton, Qt::NoModifier, at);
  QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, at);
  QApplication::processEvents();
}

// The widget a drag over that point of the window reaches: the deepest
// one there that takes drops, as Qt routes a drag from another program.
QWidget* dropTargetAt(QWidget* window, QPoint at) {
  QWidget* target = window->childAt(at);
  while (target && !target->acceptDrops()) target = target->parentWidget();
  return target;
}

// A file dragged from a file manager: its address (text/uri-list) enters
// the window at `from`, moves to `to` in steps and is dropped there
// (window points). False when nothing under the pointer took it.
bool dropFile(const std::string& path, QPoint from, QPoint to) {
  QWidget& window = journey::window();
  QMimeData carried;
  carried.setUrls({QUrl::fromLocalFile(QString::fromStdString(path))});
  QWidget* target = dropTargetAt(&window, from);
  if (!target || target != dropTargetAt(&window, to)) return false;
  const auto local = [&](QPoint at) { return target->mapFrom(&window, at); };
  const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
  QDragEnterEvent enter(local(from), offered, &carried, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &enter);
  if (!enter.isAccepted()) return false;
  for (int step = 1; step <= 8; ++step) {
    QDragMoveEvent over(local(from + (to - from) * step / 8), offered, &carried, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &over);
    QApplication::processEvents();
    if (!over.isAccepted()) return false;
  }
  QDropEvent drop(QPointF(local(to)), offered, &carried, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &drop);
  QApplication::processEvents();
  return drop.isAccepted();
}

// The icon grid of the picker popover that shows; nil for none.
iconList2015r2* shownPicker() {
  for (QWidget* top : QApplication::topLevelWidgets())
    if (top->isVisible() && top != &journey::window())
      for (QWidget* inside : top->findChildren<QWidget*>())
        if (auto* grid = dynamic_cast<iconList2015r2*>(inside); grid && grid->isVisible()) return grid;
  return nullptr;
}

// Opens the picker of the inspector's button and looks at it (its icons
// are made as they are first drawn); nil when none showed.
iconList2015r2* openPicker(QWidget* button) {
  journey::clickAt(button, button->rect().center());
  if (!journey::waitFor([] { return shownPicker() != nullptr; }, 10000)) return nullptr;
  iconList2015r2* grid = shownPicker();
  grid->window()->grab();
  journey::wait(100);
  return grid;
}

// A click on the grid's item whose caption (its tool tip) is that text;
// false when it has none or the item is scrolled out of sight.
bool clickItem(iconList2015r2* grid, const std::string& caption) {
  for (int index = 0; index < grid->count(); ++index) {
    if (grid->isHeader(index) || grid->itemCaption(index).toUTF8() != caption) continue;
    const framework::ui::RectPtr cell = grid->cellOf(index);
    if (!cell) return false;
    const QPoint centre(cell->Left + cell->Width / 2, cell->Top + cell->Height / 2);
    if (!grid->visibleRegion().contains(centre)) return false;
    journey::clickAt(grid, centre);
    return true;
  }
  return false;
}

// A pick from a menu as a person makes it: the menu opened, the row
// ending in that text clicked in its list. False as well when the menu
// went away with its window.
bool chooseRow(QComboBox* menu, const QString& ending) {
  const QPointer<QComboBox> alive(menu);
  journey::clickAt(menu, menu->rect().center());
  QAbstractItemView* rows = menu->view();
  if (!journey::waitFor([&] { return rows->isVisible(); }, 5000)) return false;
  const QModelIndex row =
      rows->model()->match(rows->model()->index(0, 0), Qt::DisplayRole, ending, 1, Qt::MatchEndsWith).value(0);
  if (!row.isValid()) return false;
  journey::clickAt(rows->viewport(), rows->visualRect(row).center());
  journey::wait(300);
  return alive && !rows->isVisible() && menu->currentText().endsWith(ending);
}

}  // namespace

TEST(Journey, ACameraPhotoStandsUpright) {
  testing_support::TempDir camera;
  const std::string photo = camera.file("IMG_0006.jpg");
  {
    // Stored on its side: what shows on top once turned is its left third.
    QImage stored(360, 240, QImage::Format_RGB32);
    stored.fill(kBlue);
    QPainter(&stored).fillRect(0, 0, 120, 240, kRed);
    ASSERT_TRUE(testing_support::saveImage(stored, photo, "jpegsave", 92));
    ASSERT_TRUE(testing_support::addPhotoMetadata(photo));  // orientation 6 among the camera's tags
  }
  ASSERT_TRUE(journey::startProgram());
  mainWindow::mainWindow& window = journey::window();
  QWidget* canvas = window.myEditor()->widget();
  journey::MessageWatcher messages;
  QRect holder;
  {
    SCOPED_TRACE("a card of the shipped style with a photo holder");
    journey::evaluateOnShelf(
        "(function(){ for (const item of document.querySelectorAll('.item.style'))"
        " if (item.querySelector('.name').textContent.trim() == 'Party Photo') item.id = 'journey-photo-style'; })()");
    ASSERT_TRUE(journey::clickOnShelf("#journey-photo-style a"));
    ASSERT_TRUE(journey::waitFor([&] { return canvas->isVisible(); }));
    journey::wait(500);
    holder = holderIn(pageIn(pageShown()));
    ASSERT_GT(holder.width(), 100) << "no page shown";
  }
  QImage upright;
  {
    SCOPED_TRACE("the photo dragged from a file manager onto the holder stands upright: its red third on top");
    const QPoint into = canvas->mapTo(&window, QPoint(canvas->width() - 20, 20));
    ASSERT_TRUE(dropFile(photo, into, canvas->mapTo(&window, holder.center())));
    journey::wait(500);
    EXPECT_TRUE(messages.seen().empty()) << messages.transcript();
    upright = pageShown();
    const Patch red = whereColourIs(upright, holder, kRed);
    const Patch blue = whereColourIs(upright, holder, kBlue);
    ASSERT_GT(red.count, 500) << "no photo in the holder";
    ASSERT_GT(blue.count, 500) << "no photo in the holder";
    EXPECT_LT(red.centre.y(), blue.centre.y() - 20);
    EXPECT_LT(std::abs(red.centre.x() - blue.centre.x()), 10);
  }
  propertyEditor::propertyEditor* inspector = window.propsEditor();
  const auto selectPhoto = [&] {
    journey::clickAt(canvas, holder.center());
    journey::wait(800);  // longer than a double click
    return journey::waitFor([&] { return inspector->userPhotoScale()->isVisible(); }, 5000);
  };
  QImage zoomed;
  {
    SCOPED_TRACE("zoomed to 200 % with the zoom arrows: the red third leaves the opening");
    ASSERT_TRUE(selectPhoto()) << "the inspector shows no photo panel";
    QToolButton* up = inspector->userPhotoScale()->uda()->upArrow();
    for (int click = 0; click < 4; ++click) {
      QTest::mouseClick(up, Qt::LeftButton);
      journey::wait(100);
    }
    EXPECT_EQ(inspector->userPhotoScale()->tf()->text(), "200 %");
    zoomed = pageShown();
    EXPECT_LT(whereColourIs(zoomed, holder, kRed).count, whereColourIs(upright, holder, kRed).count / 4);
    EXPECT_GT(whereColourIs(zoomed, holder, kBlue).count, whereColourIs(upright, holder, kBlue).count);
  }
  QImage panned;
  {
    SCOPED_TRACE("panned down by a drag inside the holder: the red third comes back on top");
    ASSERT_TRUE(selectPhoto());
    const QPoint from = holder.center();
    const QPoint to = from + QPoint(0, holder.height() / 3);
    doubleClickAsAPerson(canvas, from);  // into the photo
    journey::wait(100);
    journey::dragAcross(canvas, from, to, 10);
    journey::wait(500);
    panned = pageShown();
    const Patch red = whereColourIs(panned, holder, kRed);
    const Patch blue = whereColourIs(panned, holder, kBlue);
    EXPECT_GT(red.count, whereColourIs(zoomed, holder, kRed).count + 500);
    EXPECT_LT(red.centre.y(), blue.centre.y() - 20);
  }
  QImage framed;
  {
    SCOPED_TRACE("a frame of another theme from the frame palette");
    ASSERT_TRUE(selectPhoto());
    iconList2015r2* frames = openPicker(inspector->frameButton());
    ASSERT_NE(frames, nullptr) << "no frame palette showed";
    auto* themes = frames->window()->findChild<QComboBox*>();
    ASSERT_NE(themes, nullptr) << "the frame palette has no theme menu";
    ASSERT_TRUE(chooseRow(themes, "Wedding")) << "the theme was not chosen, or choosing it closed the palette";
    ASSERT_EQ(shownPicker(), frames) << "choosing a theme closed the frame palette";
    journey::wait(300);
    ASSERT_TRUE(clickItem(frames, "")) << "no frame to pick";  // frames have no caption; "none" has
    journey::wait(500);
    framed = pageShown();
    EXPECT_EQ(shownPicker(), nullptr) << "a click beside the palette leaves it open";
    int changed = 0, photoSeen = 0;
    for (const QRect& band : borderOf(holder)) {
      changed += journey::differingFraction(framed.copy(band), panned.copy(band), 24) > 0.2;
      photoSeen += whereColourIs(framed, band, kRed).count + whereColourIs(framed, band, kBlue).count;
    }
    EXPECT_EQ(changed, 4) << "the new frame shows on every side of the holder";
    EXPECT_LT(photoSeen, holder.width()) << "the frame covers the holder's border";
    EXPECT_TRUE(near(meanColour(framed, middleOf(holder)), kBlue)) << "the photo shows inside the frame";
    EXPECT_GT(whereColourIs(framed, holder, kRed).count, 500) << "the pan is kept";
  }
  {
    SCOPED_TRACE("an effect from the effect picker");
    ASSERT_TRUE(selectPhoto());
    iconList2015r2* effects = openPicker(inspector->effectsButton());
    ASSERT_NE(effects, nullptr) << "no effect picker showed";
    ASSERT_TRUE(clickItem(effects, "High Contrast"));
    journey::wait(800);
    const QImage shown = pageShown();
    EXPECT_EQ(shownPicker(), nullptr) << "a click beside the picker leaves it open";
    const QColor middle = meanColour(shown, middleOf(holder));
    EXPECT_FALSE(near(middle, kBlue, 30)) << "the photo's colours are as before: " << middle.name().toStdString();
    EXPECT_GT(journey::differingFraction(shown.copy(middleOf(holder)), framed.copy(middleOf(holder)), 24), 0.9);
    SCOPED_TRACE("the page shows the frame, the pan and the photo upright");
    for (const QRect& band : borderOf(holder))
      EXPECT_LT(journey::differingFraction(shown.copy(band), framed.copy(band), 24), 0.05) << "the frame changed";
    const Patch reddest = whereColourIs(framed, holder, kRed);
    ASSERT_GT(reddest.count, 0);
    const QRect top(QPoint(holder.center().x() - 5, int(reddest.centre.y()) - 3), QSize(10, 6));
    const QColor topColour = meanColour(shown, top);
    EXPECT_GT(topColour.red() - topColour.blue(), middle.red() - middle.blue() + 60)
        << "the top is no redder than the middle";
  }
  EXPECT_TRUE(messages.seen().empty()) << messages.transcript();
}
