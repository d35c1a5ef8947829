// resourcegen --resources <staged tree> --source <repository> --icons <icons/hicolor>
//             --bundle-id <identifier>
// Fills the staged resources tree with what the program reads and the
// repository does not keep: the named images and the application icon, the
// image library, the style library with its previews and the message
// catalogue. Runs over a temporary data folder, so the user's own
// libraries take no part. Exit status 0 when everything was written and
// nothing was posted as a problem; 1 with the reason otherwise.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>
#include <iostream>
#include <map>
#include <regex>
#include <stdexcept>
#include <string>

#include "bridge/cocoa/NSFontManager.h"
#include "elements/elementKinds.h"
#include "graphics/CoreFoundationTypes.h"
#include "graphics/printErrorMessages.h"
#include "images/imageKinds.h"
#include "images/imageLibrary.h"
#include "library/messagesGenerator.h"
#include "library/stylesManagement.h"
#include "model/jollipostTheme.h"
#include "platform/coreimage/CoreImageClasses.h"
#include "platform/framework/FolderItem.h"
#include "platform/native/ServiceClasses.h"
#include "tools/resourcegen/Identifiers.h"
#include "tools/resourcegen/ImageLibrary.h"
#include "tools/resourcegen/NamedImages.h"
#include "tools/resourcegen/Styles.h"

namespace {

// Arguments are taken in pairs, and a name given twice keeps its last value. A name at the very
// end without a value is dropped: with "--resources out --source" the loop stops after the first
// pair, and --source is then reported missing. Looking up a needed name inserts an empty entry
// when it is absent, so absent and empty values fail alike.
std::map<std::string, std::string> options(int argc, char** argv) {
  std::map<std::string, std::string> found;
  for (int i = 1; i + 1 < argc; i += 2) found[argv[i]] = argv[i + 1];
  for (const char* needed : {"--resources", "--source", "--icons", "--bundle-id"})
    if (found[needed].empty()) throw std::runtime_error(std::string("missing ") + needed);
  return found;
}

// The download site's name in the links file.
std::string downloadSiteName(const std::string& linksPlist) {
  QFile file(QString::fromStdString(linksPlist));
  if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("cannot read " + linksPlist);
  const std::string text = file.readAll().toStdString();
  std::smatch match;
  // The name must have at least one character, so an empty string element counts as no name.
  if (!std::regex_search(text, match, std::regex("<key>DownloadSiteName</key>\\s*<string>([^<]+)</string>")))
    throw std::runtime_error("the links file names no download site");
  // The match refers into the local text, so the name is copied out as a string before that text
  // goes.
  return match[1];
}

// Turns problems that were posted rather than thrown into an exception naming the step. The list
// is not cleared here, but the exception ends the run, so a later step starts with an empty list.
void failOnPostedProblems(const char* step) {
  if (!printErrorMessages::hasMessages()) return;
  std::string text;
  for (const auto& message : printErrorMessages::messages()) text += "\n  " + message.toUTF8();
  throw std::runtime_error(std::string(step) + " posted problems:" + text);
}

// The folder is registered as a whole first. Only when that fails are the font files tried one at
// a time, to name the refused ones in the error; the function then raises even if each single file
// registers.
void registerCardFaces(const std::string& resources) {
  const auto folder = framework::FolderItem::create(resources + "/fonts");
  if (NSFontManager().registerFontsInFolder(folder, NSFontManager::scopeProcess)) return;
  std::string refused;
  for (const auto& child : folder->children()) {
    const std::string name = child->name();
    // The length test guards the substr calls, which would raise on a name shorter than four
    // characters. The endings are compared in lower case only.
    if (name.size() < 4 || (name.substr(name.size() - 4) != ".ttf" && name.substr(name.size() - 4) != ".otf")) continue;
    auto one = std::make_shared<std::vector<framework::FolderItemPtr>>(1, child);
    if (!NSFontManager().registerFonts(one, NSFontManager::scopeProcess)) refused += " " + name;
  }
  throw std::runtime_error("the card faces in " + resources + "/fonts did not register:" + refused);
}

void writeCatalogue(const std::string& resources) {
  messagesWindow::messagesGenerator generator;
  generator.messagesFolder = framework::FolderItem::create(resources + "/messages");
  generator.HTMLGenerator_Run();
  if (!generator.completedBuild) throw std::runtime_error("the message catalogue was not completed");
}

// The order of the steps matters: the card faces are registered before any style is drawn, the
// image library is written before it is loaded, and the themes, images and styles are loaded
// before the designs are built on them.
int generate(const std::map<std::string, std::string>& option) {
  const std::string& resources = option.at("--resources");
  const std::string& source = option.at("--source");
  registerCardFaces(resources);
  // Drops whatever was posted while the fonts registered, so that the first check reports only
  // problems from the steps after it.
  printErrorMessages::clearMessages();
  resourcegen::writeNamedImages(resources, downloadSiteName(source + "/resources/links.plist"));
  resourcegen::writeApplicationIcon(source + "/tools/resourcegen/AppIcon.svg", resources, option.at("--icons"),
                                    option.at("--bundle-id"));
  // One registry serves both the image library and the style library.
  resourcegen::identifierRegistry ids;
  resourcegen::writeImageLibrary(resources, source + "/tools/resourcegen/clipart.tsv", ids);
  jollipostTheme::makeThemeList();
  imageManagement::init();
  stylesManagement::init();
  failOnPostedProblems("Loading the libraries");
  resourcegen::writeStyleLibrary(ids);
  failOnPostedProblems("Building the styles");
  writeCatalogue(resources);
  failOnPostedProblems("Building the message catalogue");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    const auto option = options(argc, argv);
    QTemporaryDir data;
    if (!data.isValid()) throw std::runtime_error("no temporary data folder");
    // The environment is set before QApplication is constructed, because Qt chooses its platform
    // plugin at that point. The last argument 0 keeps a QT_QPA_PLATFORM the caller has already
    // set, while the other two variables are overwritten.
    setenv("MERROWICK_RESOURCES", option.at("--resources").c_str(), 1);
    setenv("XDG_DATA_HOME", data.path().toStdString().c_str(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Declared after the temporary folder, so the application is destroyed first and the folder is
    // removed after it, also when an exception leaves the block.
    QApplication app(argc, argv);
    // The types and element kinds are registered before generate runs, since it creates cards and
    // elements that depend on them.
    CoreGraphics::registerCoreFoundationTypes();
    coreimage::registerCoreImageClasses();
    native::registerServiceClasses();
    pageLayout::registerElementKinds();
    pageLayout::registerImageKinds();
    return generate(option);
  } catch (const std::exception& e) {
    std::cerr << "resourcegen: " << e.what() << "\n";
    return 1;
  }
}
