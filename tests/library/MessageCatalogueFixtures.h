#pragma once
// Fixtures of the message catalogue tests: the style library's themes made
// afresh over the test's own folders, styles whose cards carry texts on
// chosen pages, the build run on the cooperative thread, and the rows of a
// written page read back.
#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "elements/elementKinds.h"
#include "elements/ovalCaption.h"
#include "elements/textElement.h"
#include "library/messagesGenerator.h"
#include "library/stylesManagement.h"
#include "model/cardDocument.h"
#include "platform/framework/Thread.h"
#include "tests/library/StyleLibraryFixtures.h"
#include "tests/support/TestSupport.h"

namespace catalogue_fixtures {

// A text on a page of a card: a plain text box, or a speech balloon.
struct placedText {
  int page;
  std::string text;
  bool balloon = false;
};

class catalogueTest : public style_fixtures::styleLibraryTest {
 protected:
  void SetUp() override {
    styleLibraryTest::SetUp();
    pageLayout::registerElementKinds();
    for (const auto& record : jollipostTheme::item)
      stylesManagement::theme.push_back(std::make_shared<stylesManagement::styleTheme>(record));
  }

  // A style filed under the themes at those positions, its card showing
  // the texts.
  static stylesManagement::stylePtr addStyle(const std::vector<placedText>& texts,
                                             const std::vector<size_t>& themes = {0}) {
    auto card = std::make_shared<pageLayout::cardDocument>();
    card->CreateNew();
    for (const placedText& placed : texts) {
      std::shared_ptr<pageLayout::textCoreElement> element;
      if (placed.balloon)
        element = std::make_shared<pageLayout::ovalCaption>();
      else
        element = std::make_shared<pageLayout::textElement>();
      element->setSizeFromRect(CoreGraphics::makeRect(10, 10, 100, 30));
      element->Text(framework::String(placed.text));
      card->pages[size_t(placed.page)]->addElement(element);
    }
    auto s = std::make_shared<stylesManagement::style>();
    s->objectID = int32_t(2000 + stylesManagement::item.size());
    s->name = "Style " + std::to_string(s->objectID);
    s->styleData = card->styleData();
    for (size_t t : themes) stylesManagement::theme[t]->addStyle(s);
    stylesManagement::item.push_back(s);
    return s;
  }

  // Builds into the folder on the cooperative thread.
  static void runBuild(messagesWindow::messagesGenerator& build) {
    auto thread = std::make_shared<framework::FunctionThread>([&build] { build.HTMLGenerator_Run(); });
    thread->start();
    ASSERT_TRUE(framework::Thread::waitForAll(20000));
  }

  std::string folder() const { return scratch("messages"); }
  std::string pageOf(size_t theme) const {
    return testing_support::readFile(folder() + "/" + jollipostTheme::item[theme]->ID + ".html");
  }

  // The labels of a page's rows, as written.
  static std::vector<std::string> labelsOf(const std::string& page) {
    std::vector<std::string> labels;
    static const std::regex row("<li><a [^>]*>(?:<span class=\"rightBut\">&gt;</span>)?(.*?)</a></li>");
    for (auto it = std::sregex_iterator(page.begin(), page.end(), row); it != std::sregex_iterator(); ++it)
      labels.push_back((*it)[1]);
    return labels;
  }

  messagesWindow::messagesGenerator generatorInto(const std::string& path) const {
    messagesWindow::messagesGenerator build;
    build.messagesFolder = framework::FolderItem::create(path);
    return build;
  }
};

}  // namespace catalogue_fixtures
