// Writes the seed corpora of the fuzz targets with the project's own
// writers: fuzz_corpus_seeds <corpus folder> writes <folder>/<target>/<seed>
// for every target. The seeds stay small (a few hundred bytes each); run it
// again when a reader learns a new form, and commit what changes.
#include <zip.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "platform/archive/ZipWriter.h"
#include "platform/corefoundation/CFDate.h"
#include "platform/framework/JSONItem.h"
#include "platform/native/KeyedArchive.h"
#include "tests/platform/native/HandMadeArchive.h"

namespace fs = std::filesystem;
using namespace archivetest;

namespace {

fs::path corpus;

void write(const std::string& target, const std::string& name, const std::vector<uint8_t>& bytes) {
  fs::create_directories(corpus / target);
  std::ofstream out(corpus / target / name, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

void write(const std::string& target, const std::string& name, const std::string& text) {
  write(target, name, std::vector<uint8_t>(text.begin(), text.end()));
}

// A card description's kinds of value: text, integers at the edges of the
// signed and unsigned ranges, reals (single, negative zero), a date with a
// fraction, data with NULs, a UID and nested containers.
CFTypeRef sampleList() {
  return dict({{"name", str("Grüße ✓")},
               {"pages", array({num(kCFNumberSInt32Type, -7), num(kCFNumberSInt64Type, int64_t(1) << 40),
                                num(kCFNumberSInt64Type, std::numeric_limits<int64_t>::min())})},
               {"unsigned", num(kCFNumberLongLongType, std::numeric_limits<uint64_t>::max())},
               {"tenth", num(kCFNumberFloat64Type, 0.1)},
               {"single", num(kCFNumberFloat32Type, 1.5f)},
               {"minusZero", num(kCFNumberFloat64Type, -0.0)},
               {"when", CFDateCreate(nullptr, 725857445.75)},
               {"data", bytesOf(std::string("a\0b\xFF", 4))},
               {"ref", uid(7)},
               {"flag", CFRetain(kCFBooleanTrue())},
               {"inner", dict({{"empty", array({})}})}});
}

void propertyListSeeds() {
  auto sample = own(sampleList());
  write("propertyList", "sample.binary", propertyListToBytes(sample.get(), kCFPropertyListBinaryFormat_v1_0, nullptr));
  write("propertyList", "sample.xml", propertyListToBytes(sample.get(), kCFPropertyListXMLFormat_v1_0, nullptr));
  auto text = own(str("alone"));
  write("propertyList", "string.binary", propertyListToBytes(text.get(), kCFPropertyListBinaryFormat_v1_0, nullptr));
  write("propertyList", "doctype.xml",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\"><dict><key>n</key><integer>0x10</integer><key>r</key><real>1e300</real>"
        "<key>d</key><date>0001-01-01T00:00:00Z</date><key>t</key><string>a&amp;b&#x41;</string></dict></plist>\n");
  // Hostile: an array of two objects whose one reference is 2, the object
  // count; the byte after the offset table, read as that object's offset,
  // names the second object.
  write("propertyList", "reference-equals-object-count.binary",
        std::vector<uint8_t>{'b', 'p', 'l', 'i', 's', 't', '0', '0', 0xA1, 2, 0x09, 8, 10,  // objects, offsets
                             10,  0,   0,   0,   0,   0,   1,   1,                          // trailer: sizes
                             0,   0,   0,   0,   0,   0,   0,   2,                          // 2 objects
                             0,   0,   0,   0,   0,   0,   0,   0,                          // top object 0
                             0,   0,   0,   0,   0,   0,   0,   11});                       // offset table at 11
}

void keyedArchiveSeeds() {
  auto settings = own(
      dict({{"name", str("Birthday")},
            {"nested", array({array({num(kCFNumberSInt32Type, 1), str("x")}), CFDataCreateMutable(nullptr, 0)}, true)},
            {"bytes", bytesOf(std::string("a\0b", 3))},
            {"when", CFDateCreate(nullptr, 600000000.5)},
            {"tenth", num(kCFNumberFloat64Type, 0.1)},
            {"no", CFRetain(kCFBooleanFalse())},
            {"paper", sizeValue(612, 792)}},
           true));
  auto data = own(keyedArchiveCreateData(settings.get()));
  write("keyedArchive", "settings", data->bytes());
  auto shared = own(str("shared"));
  auto twice = own(array({CFRetain(shared.get()), CFRetain(shared.get())}));
  auto sharedData = own(keyedArchiveCreateData(twice.get()));
  write("keyedArchive", "shared-string", sharedData->bytes());
  // An archive of a class that is not decoded, as another archiver writes it.
  auto foreign =
      own(handMadeArchive({dict({{"$class", uid(2)}}), classRecord("NSURL", {str("NSURL"), str("NSObject")})}, uid(1)));
  write("keyedArchive", "foreign-class", foreign->bytes());
}

void jsonSeeds() {
  auto item = framework::JSONItem::create();
  item->setValue("name", "Grüße \"card\"\n\x01");
  item->setValue("size", 3.25);
  item->setValue("minusZero", -0.0);
  item->setValue("big", int64_t(1) << 62);
  item->setValue("tiny", 5e-324);
  auto list = framework::JSONItem::createArray();
  list->add(int32_t(-1));
  list->add(framework::Variant());
  list->add(true);
  list->add(framework::JSONItem::create());
  item->setValue("list", list);
  write("jsonItem", "compact.json", item->toString());
  item->setCompact(false);
  write("jsonItem", "indented.json", item->toString());
  write("jsonItem", "escapes.json", "[\"\\ud83d\\ude00\\u00e9\\t\\/\", 1E+2, -0, 0.5e-3]");
}

void makeFile(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

std::vector<uint8_t> contentsOf(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// An archive written entry by entry, as other tools write them: names
// ending in "/" are folders, names starting with "@" links to the text.
void zipOf(const fs::path& path, const std::vector<std::pair<std::string, std::string>>& entries) {
  int error = 0;
  zip_t* zip = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  for (const auto& [name, bytes] : entries) {
    if (name.back() == '/') {
      zip_dir_add(zip, name.c_str(), ZIP_FL_ENC_UTF_8);
      continue;
    }
    const bool link = name[0] == '@';
    zip_source_t* source = zip_source_buffer(zip, bytes.data(), bytes.size(), 0);
    zip_int64_t index = zip_file_add(zip, name.c_str() + (link ? 1 : 0), source, ZIP_FL_ENC_UTF_8);
    if (link) zip_file_set_external_attributes(zip, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX, 0120777u << 16);
  }
  zip_close(zip);
}

void archiveSeeds() {
  fs::path work = fs::temp_directory_path() / "merrowick-corpus-seeds";
  fs::remove_all(work);
  makeFile(work / "Card.cardsU" / "info.plist", "<plist/>");
  makeFile(work / "Card.cardsU" / "Pages" / "1", "page");
  fs::create_symlink("../info.plist", work / "Card.cardsU" / "Pages" / "info");
  archive::createArchive((work / "Card.cardsU").string(), (work / "card.zip").string());
  write("archiveExtract", "card-package.zip", contentsOf(work / "card.zip"));
  zipOf(work / "dot.zip", {{"./Pkg.cardsU/", ""}, {"./Pkg.cardsU/a/x", "x"}});
  write("archiveExtract", "leading-dot.zip", contentsOf(work / "dot.zip"));
  zipOf(work / "mac.zip", {{"__MACOSX/._pkg", "fork"}, {"pkg/._info", "double"}, {"pkg/info", "i"}});
  write("archiveExtract", "mac-metadata.zip", contentsOf(work / "mac.zip"));
  // Hostile ones: into the neighbouring folder by "..", by a link, and by
  // an absolute name.
  zipOf(work / "up.zip", {{"pkg/x", "x"}, {"../beside/pkg/keep", "overwritten"}});
  write("archiveExtract", "dot-dot-into-neighbour.zip", contentsOf(work / "up.zip"));
  zipOf(work / "link.zip", {{"@pkg/out", "../../beside/pkg"}, {"pkg/out/keep", "overwritten"}});
  write("archiveExtract", "write-through-link.zip", contentsOf(work / "link.zip"));
  zipOf(work / "absolute.zip", {{"/tmp/merrowick-absolute-entry", "x"}});
  write("archiveExtract", "absolute-name.zip", contentsOf(work / "absolute.zip"));
  fs::remove_all(work);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
    return 2;
  }
  corpus = argv[1];
  propertyListSeeds();
  keyedArchiveSeeds();
  jsonSeeds();
  archiveSeeds();
  return 0;
}
