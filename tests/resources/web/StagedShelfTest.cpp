// The staged styles as a user meets them: the card shelf built from the
// staged tree shows every style with its preview, a click on a style's link
// names the style, and that style on a new card, shown page by page in a
// real card editor, paints every page it carries beyond what an empty card
// shows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QWebEnginePage>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "library/cardAndStyleManager.h"
#include "tests/editor/EditorFixtures.h"
#include "tests/resources/StagedTreeFixtures.h"

using namespace staged_fixtures;

namespace {

using testing_support::processEventsUntil;

QVariant evaluate(QWebEnginePage* page, const std::string& script) {
  auto result = std::make_shared<std::pair<bool, QVariant>>(false, QVariant());
  page->runJavaScript(QString::fromStdString(script), [result](const QVariant& value) { *result = {true, value}; });
  processEventsUntil([&] { return result->first; }, 10000);
  return result->second;
}

// Loads every picture the page names (preview boxes, icons, images) once
// more and records, by address, the width it decoded to (0: it failed).
// The preview boxes are listed with their links and sizes on the page.
const char* const kProbe = R"JS(
(function() {
  var probe = window.__probe = { pending: 0, sizes: {}, boxes: [] };
  function urlOf(element) {
    var m = /url\("?([^")]*)"?\)/.exec(getComputedStyle(element).backgroundImage);
    return m ? m[1] : (element.tagName == 'IMG' ? element.src : '');
  }
  function load(url) {
    if (!url || url in probe.sizes) return;
    probe.sizes[url] = -1;
    ++probe.pending;
    var image = new Image();
    image.onload = function() { probe.sizes[url] = image.naturalWidth; --probe.pending; };
    image.onerror = function() { probe.sizes[url] = 0; --probe.pending; };
    image.src = url;
  }
  document.querySelectorAll('*').forEach(function(e) { load(urlOf(e)); });
  document.querySelectorAll('.style .picture, .blank .picture').forEach(function(box) {
    var r = box.getBoundingClientRect();
    probe.boxes.push({ href: box.closest('a').getAttribute('href'), url: urlOf(box), width: r.width,
                       height: r.height });
  });
  return probe.boxes.length;
})()
)JS";

// A picture whose pixels all lie within a few levels of one colour.
bool nearlyUniform(const QImage& image) {
  const QImage pixels = image.convertToFormat(QImage::Format_RGB32);
  int low[3] = {255, 255, 255}, high[3] = {0, 0, 0};
  for (int y = 0; y < pixels.height(); ++y)
    for (int x = 0; x < pixels.width(); ++x) {
      const QRgb p = pixels.pixel(x, y);
      const int c[3] = {qRed(p), qGreen(p), qBlue(p)};
      for (int i = 0; i < 3; ++i) low[i] = std::min(low[i], c[i]), high[i] = std::max(high[i], c[i]);
    }
  for (int i = 0; i < 3; ++i)
    if (high[i] - low[i] > 8) return false;
  return true;
}

// The share of pixels of two pictures of one size that differ by more
// than a few levels in any channel.
double changedShare(const QImage& a, const QImage& b) {
  const QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
  long changed = 0;
  for (int row = 0; row < x.height(); ++row)
    for (int col = 0; col < x.width(); ++col) {
      const QRgb p = x.pixel(col, row), q = y.pixel(col, row);
      changed += std::abs(qRed(p) - qRed(q)) > 12 || std::abs(qGreen(p) - qGreen(q)) > 12 ||
                 std::abs(qBlue(p) - qBlue(q)) > 12;
    }
  return double(changed) / (double(x.width()) * x.height());
}

// A real card editor over the staged tree, painting the page asked for.
class stagedEditor {
 public:
  stagedEditor() {
    tqNotificationCenter::resetForTests();
    pageLayout::cardEditor::resetSharedStateForTests();
    editor_.resize(520, 720);
    editor_.setHost(&host_);
  }
  ~stagedEditor() {
    tqNotificationCenter::resetForTests();
    pageLayout::cardEditor::resetSharedStateForTests();
  }
  QImage page(const pageLayout::cardDocumentPtr& card, int32_t index) {
    if (editor_.isVisible() == false) editor_.show();
    editor_.myCard(card);
    editor_.SelectPage(index);
    QApplication::processEvents();
    QImage image(editor_.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    editor_.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
  }

 private:
  testing_support::ScopedPreferences preferences_;
  editor_fixtures::recordingHost host_;
  pageLayout::cardEditor editor_;
};

// The editor's pictures of every page of every style, a row of pages per
// style, saved as one review image.
class pageSheet {
 public:
  void add(const QImage& page) { pages_.push_back(page.scaledToWidth(kCell, Qt::SmoothTransformation)); }
  void save(const std::string& path, size_t pagesPerRow) const {
    if (pages_.empty()) return;
    const int rows = int((pages_.size() + pagesPerRow - 1) / pagesPerRow), height = pages_.front().height();
    QImage sheet(int(pagesPerRow) * kCell, rows * height, QImage::Format_RGB32);
    sheet.fill(Qt::darkGray);
    QPainter painter(&sheet);
    for (size_t i = 0; i < pages_.size(); ++i)
      painter.drawImage(int(i % pagesPerRow) * kCell, int(i / pagesPerRow) * height, pages_[i]);
    painter.end();
    EXPECT_TRUE(sheet.save(QString::fromStdString(path)));
  }

 private:
  static constexpr int kCell = 260;
  std::vector<QImage> pages_;
};

pageLayout::cardDocumentPtr newCard(const stylesManagement::stylePtr& s = nullptr) {
  auto card = std::make_shared<pageLayout::cardDocument>();
  card->CreateNew();
  if (s) card->styleData(s->styleData);
  return card;
}

}  // namespace

TEST_F(stagedTreeTest, TheShelfShowsEveryStyleAndEachClickedStylePaintsEveryPageItCarriesOnANewCard) {
  cardShelfPage::setSubscriptionCheck([] { return true; });
  cardAndStyleManager shelf;
  std::vector<std::string> clicked;
  shelf.handlers.newCardWithStyleID = [&](const std::string& id) { clicked.push_back(id); };
  shelf.resize(1000, 800);
  shelf.show();
  shelf.displayShelf(false);
  ASSERT_TRUE(processEventsUntil([&] { return shelf.pageLoaded(); }, 30000));
  const int boxCount = evaluate(shelf.page(), kProbe).toInt();
  ASSERT_TRUE(processEventsUntil([&] { return evaluate(shelf.page(), "window.__probe.pending").toInt() == 0; }, 30000));
  const QJsonObject probe =
      QJsonDocument::fromJson(evaluate(shelf.page(), "JSON.stringify(window.__probe)").toString().toUtf8()).object();
  shelf.grab().save(QString::fromStdString(MERROWICK_SCREENSHOTS "/stagedShelf.png"));
  const QJsonObject sizes = probe["sizes"].toObject();
  EXPECT_FALSE(sizes.isEmpty());
  for (auto it = sizes.begin(); it != sizes.end(); ++it)
    EXPECT_GT(it.value().toInt(), 0) << "failed to load: " << it.key().toStdString();

  std::vector<std::string> expected;
  for (const auto& entry : stylesManagement::theme)
    if (entry && entry->theme)
      for (const auto& s : entry->item) expected.push_back(s->dataFolderName());
  const QJsonArray boxes = probe["boxes"].toArray();
  ASSERT_EQ(boxCount, boxes.size());
  std::vector<std::string> shownStyles;
  for (const QJsonValue& value : boxes) {
    const QJsonObject box = value.toObject();
    const std::string href = box["href"].toString().toStdString(), url = box["url"].toString().toStdString();
    SCOPED_TRACE(href);
    EXPECT_GT(box["width"].toDouble(), 0);
    EXPECT_GT(box["height"].toDouble(), 0);
    const framework::FolderItemPtr file = framework::FolderItem::fromURL(url);
    ASSERT_TRUE(file && file->exists()) << url;
    const QImage picture(QString::fromStdString(file->nativePath()));
    ASSERT_FALSE(picture.isNull()) << url;
    EXPECT_FALSE(nearlyUniform(picture)) << "a blank preview: " << url;
    const std::string id = href.substr(href.find(':') + 1);
    if (!cardShelfLinks::isStyleIdentifier(id) || id.rfind("blank", 0) == 0) continue;
    shownStyles.push_back(id);
  }
  // A style shows once under each of its themes.
  EXPECT_EQ(shownStyles, expected);

  const auto blankMessage = stylesManagement::getThemeByID(kBlankMessageID);
  ASSERT_TRUE(blankMessage);
  stagedEditor editor;
  pageSheet sheet;
  std::vector<std::string> seen;
  for (const std::string& id : shownStyles) {
    if (std::find(seen.begin(), seen.end(), id) != seen.end()) continue;
    seen.push_back(id);
    SCOPED_TRACE("style " + id);
    const size_t before = clicked.size();
    evaluate(shelf.page(), "document.querySelector('a[href=\"newCardWithStyle:" + id + "\"]').click()");
    ASSERT_TRUE(processEventsUntil([&] { return clicked.size() > before; }, 10000));
    ASSERT_EQ(clicked.back(), id);
    const stylesManagement::stylePtr s = stylesManagement::styleViaID(std::stoi(id));
    ASSERT_TRUE(s);
    const pageLayout::cardDocumentPtr card = newCard(s);
    // An empty card of the style's format: the paper the style paints on.
    const pageLayout::cardDocumentPtr empty = newCard();
    empty->setup = card->setup;
    empty->changeCardSize();
    ASSERT_EQ(card->pages.size(), empty->pages.size());
    const auto& blankStyles = blankMessage->item;
    const bool leavesTheMessage = std::find(blankStyles.begin(), blankStyles.end(), s) != blankStyles.end();
    for (int32_t i = 0; i < int32_t(card->pages.size()); ++i) {
      SCOPED_TRACE("page " + std::to_string(i));
      const QImage bare = editor.page(empty, i), shown = editor.page(card, i);
      sheet.add(shown);
      // A style carries the front, the inside left and the inside message;
      // a blank-message style leaves the message to the user, and the back
      // stays the card's own.
      const bool leftEmpty = i == pageLayout::cardDocument::backPage ||
                             (i == pageLayout::cardDocument::insideMessagePage && leavesTheMessage);
      // A short line of text on a narrow page changes about 1 % of the view.
      if (leftEmpty)
        EXPECT_EQ(changedShare(shown, bare), 0.0);
      else
        EXPECT_GT(changedShare(shown, bare), 0.005);
    }
  }
  sheet.save(MERROWICK_SCREENSHOTS "/stagedStylePages.png", 8);
  EXPECT_EQ(clicked, seen);
  cardShelfPage::setSubscriptionCheck(nullptr);
}
