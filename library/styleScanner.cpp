// The style library scan of the diagnostics window: every style's record,
// folder and card model, every text element's font and every graphic's and
// photo frame's image, then the counts per edition and theme and the
// library images no style uses.
#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <string>

#include "bridge/cocoa/NSFontManager.h"
#include "elements/textCoreElement.h"
#include "images/graphicElement.h"
#include "images/imageLibrary.h"
#include "images/imageManagement.h"
#include "images/photoElement.h"
#include "library/styleDiagnostics.h"
#include "library/stylesManagement.h"
#include "model/cardDocument.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/NumberFormat.h"
#include "platform/framework/String.h"
#include "platform/framework/SystemLog.h"
#include "platform/runtime/Registry.h"

namespace styleDiagnostics {

namespace {

// i out of the entries up to lastIndex, as a truncated percentage; a list
// of one entry gives 0.
int32_t percentOf(int32_t i, int32_t lastIndex) { return int32_t(double(i) / double(std::max(1, lastIndex)) * 100.0); }

bool holds(const stylesManagement::styleTheme& group, const stylesManagement::stylePtr& s) {
  return std::find(group.item.begin(), group.item.end(), s) != group.item.end();
}

// One run's state beside the window's own.
struct scanRun {
  explicit scanRun(styleDiagnostics& owner) : window(owner) {}
  styleDiagnostics& window;
  NSFontManager fonts;
  std::map<std::string, int32_t> usage;  // by the reference's case-folded UUID
  std::string libraryPath;
  stylesManagement::styleThemePtr blankMessages;
  std::array<int32_t, 4> editions{{0, 0, 0, 0}};
  std::map<std::string, bool> systemFonts;  // by PostScript name, as first answered in the run

  // Whether the family of the font of that PostScript name is a system
  // font; the font manager is asked once per name in a run.
  bool isSystemFont(const framework::String& postScriptName) {
    const auto [known, added] = systemFonts.try_emplace(postScriptName.toUTF8(), false);
    if (added) known->second = fonts.isSystemFont(fonts.familyName(postScriptName));
    return known->second;
  }

  void report(const std::string& header, const std::string& text, const std::string& kind) {
    window.addHeader(header);
    window.AddMessage(text, kind);
  }

  // The header of a finding is made only when there is one.
  void checkImage(const imageManagement::imageRefPtr& r, const std::string& elementText, int32_t page,
                  const std::function<std::string()>& header) {
    const std::string result = window.validateImage(r);
    if (!result.empty()) {
      report(header(), result + elementText + std::to_string(page), "error");
      return;
    }
    if (window.scanUserLibrary && !framework::startsWithIgnoringCase(r->file->nativePath(), libraryPath))
      report(header(), "Image file is not application library. File \"" + window.getImagePath(r->file) + "\"", "error");
    ++usage[r->UUID.foldedKey()];
  }
};

}  // namespace

void styleDiagnostics::styleScanner_Run() {
  const int32_t lastStyle = int32_t(stylesManagement::item.size()) - 1;
  scanRun run(*this);
  run.libraryPath = imageManagement::appLibraryFolder()->nativePath();
  run.blankMessages = stylesManagement::getThemeByID(kBlankMessageThemeID);
  AddMessage("Starting scan of Snapfit Styles", "none");
  // The font manager makes its family table at its first question: a turn
  // of its own, so that the first style holds the main thread no longer
  // than the others.
  run.fonts.isSystemFont(framework::String());
  yieldScan();

  // Each style's pass starts with the memory in use where the last one
  // ended: one reading of the heap per style, which costs as much as a
  // whole heap walk.
  double startMemory = memoryInUse();
  for (int32_t i = 0; i <= lastStyle; ++i) {
    // What the style's card autoreleases (its colours) goes with the style,
    // not at the end of the scan.
    native::AutoreleasePool stylePool;
    const double startTime = microsecondClock();
    UpdateProgressBar(percentOf(i, lastStyle));
    const stylesManagement::stylePtr style = stylesManagement::item.at(size_t(i));
    const std::string styleHeader = style->name.toUTF8();
    if (style->edition >= 0 && style->edition <= 3) ++run.editions[size_t(style->edition)];

    if (style->themes.empty()) run.report(styleHeader, "Has no themes", "error");
    const framework::FolderItemPtr folder = style->dataFolder();
    if (!folder) throw framework::NilObjectException("styleDiagnostics.styleScanner_Run the style has no data folder");
    if (const framework::FolderItemPtr icon = folder->child("icon.jpg"); icon->exists()) {
      std::string outcome = "Deleted the icon file.";
      try {
        icon->remove();
      } catch (const framework::IOException&) {
        outcome = "Could not delete the icon file.";
      }
      run.report(styleHeader, outcome, "error");
    }
    if (!folder->child("preview.jpg")->exists()) run.report(styleHeader, "is missing it's preview image.", "error");
    if (scanUserLibrary && style->database == 0)
      run.report(styleHeader, "Style is in the User database and not the application.", "none");

    {
      auto card = std::make_shared<pageLayout::cardDocument>();
      card->CreateNew();
      card->styleData(style->styleData);
      for (size_t p = 0; p < card->pages.size(); ++p) {
        const pageLayout::pagePtr page = card->pages[p];
        const int32_t pageIndex = int32_t(p);
        if (p == 2 && page->item.empty() && scanBlankMessages) {
          run.report(styleHeader, "is a blank message card - adding to the blankMessage theme...", "none");
          if (!run.blankMessages)
            throw framework::NilObjectException("styleDiagnostics.styleScanner_Run no blank-message theme");
          if (!holds(*run.blankMessages, style)) {
            run.blankMessages->addStyle(style);
            style->needsSaving = true;
          }
        } else {
          for (const pageLayout::elementPtr& element : page->item) {
            const std::function<std::string()> header = [&styleHeader, &element] {
              return styleHeader + " (" + element->elementTitle().toUTF8() + ")";
            };
            if (const auto text = std::dynamic_pointer_cast<pageLayout::textCoreElement>(element)) {
              if (!run.isSystemFont(text->Font()))
                run.report(
                    header(),
                    "uses a non-standard font \"" + text->Font().toUTF8() + "\" on page " + std::to_string(pageIndex),
                    "error");
            } else if (const auto graphic = std::dynamic_pointer_cast<pageLayout::graphicElement>(element)) {
              run.checkImage(graphic->image, " with a graphic object on page ", pageIndex, header);
            } else if (const auto photo = std::dynamic_pointer_cast<pageLayout::photoElement>(element)) {
              if (photo->frame) run.checkImage(photo->frame, " with a photo element on page ", pageIndex, header);
            }
            yieldScan();
          }
        }
        yieldScan();
      }
      if (scanUpdatePreviews) {
        run.report(styleHeader, "Updated preview", "none");
        style->preview(nullptr);
      }
    }

    const double endMemory = memoryInUse();
    framework::SystemLog::log(
        "styleDiagnostics.styleScanner.Run updating item " + std::to_string(i) + " took " +
        framework::NumberFormat::formatFixed((microsecondClock() - startTime) / 1000.0,
                                             "###,###,###,###,###,###,###,###,###") +
        " ms; " +
        framework::NumberFormat::formatFixed(endMemory - startMemory, "-###,###,###,###,###,###,###,###,###"));
    startMemory = endMemory;
    yieldScan();
  }

  AddMessage("Scanned " + std::to_string(lastStyle + 1) + " Snapfit Styles.", "none");
  static const char* const kEditionLines[] = {" free edition", " cheap edition", " mid-priced edition",
                                              " special edition."};
  int32_t runningTotal = 0;
  for (size_t e = 0; e < 4; ++e) {
    runningTotal += run.editions[e];
    AddMessage(std::to_string(runningTotal) + kEditionLines[e], "none");
  }
  for (const stylesManagement::styleThemePtr& group : stylesManagement::theme) {
    AddMessage((group->theme ? group->theme->name : std::string()) + " (" + std::to_string(group->Count()) + ")",
               "none");
    yieldScan();
  }

  AddMessage("Scanning Images...", "none");
  const int32_t lastImage = int32_t(imageManagement::item.size()) - 1;
  for (int32_t i = 0; i <= lastImage; ++i) {
    UpdateProgressBar(percentOf(i, lastImage));
    const imageManagement::imageRefPtr r = imageManagement::item.at(size_t(i));
    if (r && run.usage.count(r->UUID.foldedKey()) == 0 && r->file)
      AddMessage(getImagePath(r->file) + " is not used.", r->UUID.toUTF8());
    yieldScan();
  }
  AddMessage("Scanned " + std::to_string(lastImage + 1) + " Images.", "none");
  UpdateProgressBar(-2);
}

}  // namespace styleDiagnostics
