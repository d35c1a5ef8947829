// The update document and its records: the writer's text read back whole,
// the reader's key and value rules, refusals with one integrity alert, and
// the choice of records for a build, a system and an architecture.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/framework/Digests.h"
#include "platform/framework/SystemLog.h"
#include "platform/framework/ui/MsgBox.h"
#include "services/updateDocument.h"
#include "tests/support/TestSupport.h"

namespace {

// Exercises the signed text format of the update records in both directions, then the choice among
// them. createData turns records into lines under a signature; createFromData checks that
// signature against the rest of the text before it hands back records, and availableUpdates
// filters them by build, system and architecture. The keys, the test-version switch and the
// provider of system names are static, so whatever a test changes has to be put back for the next.
// Message boxes are recorded, which lets the tests tell a refusal with an alert from a quiet one.
const std::string kDocumentKey = "0123456789abcdefghijklmnopqrstuvwxyz";

class UpdateDocumentTest : public testing::Test {
 protected:
  void SetUp() override {
    // Kept before the test's key replaces it, so that TearDown can put it back.
    previousKey_ = updateDocument::documentKey();
    updateDocument::setDocumentKey(kDocumentKey);
    updateDocument::includeTestVersions = false;
  }
  void TearDown() override {
    updateDocument::setDocumentKey(previousKey_);
    updateDocument::includeTestVersions = false;
    // An empty function takes away a provider that a test may have set.
    updateDocument::setSystemNamesProvider({});
  }
  // A document signed as the writer signs: the signature line first.
  static std::string signedText(const std::string& body) {
    // The signature covers the body alone; its own line, with the line end, is not part of the
    // signed text.
    return "signature:" + updateDocument::documentSignature(body) + "\n" + body;
  }

 private:
  std::string previousKey_;
};

// The defaults pass the filters on architecture, system and link, so a test changes just the
// property it is about. The build number is part of the link, which makes the links differ as
// well.
updateInfomationPtr record(int32_t build, const std::string& architectures = "i386, x86_64", int32_t minOS = 100) {
  auto r = std::make_shared<updateInfomation>();
  r->build = build;
  r->architectures = architectures;
  r->MinOS = minOS;
  r->downloadLink = "https://example.invalid/" + std::to_string(build) + ".deb";
  return r;
}

// Keeps the order of the list, so comparing the result also checks the sequence of the records.
std::vector<int32_t> builds(const std::vector<updateInfomationPtr>& list) {
  std::vector<int32_t> out;
  for (const auto& r : list) out.push_back(r->build);
  return out;
}

}  // namespace

TEST_F(UpdateDocumentTest, TheWritersTextReadsBackAsTheSameRecords) {
  updateDocument document;
  auto first = record(251);
  first->releaseDateString = "20160315";
  first->displayVersion = "7.1";
  // A percent sign, line ends inside and at the end, and a letter beyond ASCII would all be
  // damaged by a plain line format; they have to come back unchanged.
  first->versionChanges = "Line one 100%\nLigne deux, é\n";
  first->fileSignature = "ABC+/=";
  first->installerSignature = "c2lnbmF0dXJl";
  auto second = record(252);
  // The second record sets the optional fields that the first leaves alone, so one text shows them
  // both written and left out.
  second->isTestVersion = true;
  second->disabled = true;
  second->downloadDisplaySize = "12 MB";
  document.update = {first, second};
  const std::string text = document.createData();

  EXPECT_EQ(text.substr(0, 10), "signature:");
  // The signature follows the 10 characters of "signature:" and has 64 hexadecimal digits, that is
  // 32 bytes.
  const std::string digits = text.substr(10, text.find('\n') - 10);
  EXPECT_EQ(digits.size(), 64u);
  EXPECT_EQ(digits.find_first_not_of("0123456789ABCDEF"), std::string::npos);
  // The text ends without a line end; adding one later changes the signed content and makes the
  // reader refuse it.
  EXPECT_NE(text.back(), '\n');
  // The inner search finds the first record, and the outer one starts a character behind it, so
  // the cut falls at the second record.
  const std::string firstRecord = text.substr(0, text.find("beginUpdate", text.find("beginUpdate") + 1));
  EXPECT_EQ(firstRecord.find("downloadSize:"), std::string::npos);
  EXPECT_EQ(firstRecord.find("isTestVersion"), std::string::npos);
  EXPECT_EQ(firstRecord.find("disabled"), std::string::npos);

  framework::ui::MsgBoxRecorder alerts;
  const updateDocumentPtr back = updateDocument::createFromData(text);
  ASSERT_TRUE(back);
  ASSERT_EQ(back->update.size(), 2u);
  // Compares the records themselves; comparing the pointers would fail for equal content.
  EXPECT_TRUE(*back->update[0] == *first);
  EXPECT_TRUE(*back->update[1] == *second);
  EXPECT_TRUE(alerts.texts().empty());

  testing_support::TempDir dir;
  const auto file = framework::FolderItem::create(dir.file("doc"));
  ASSERT_TRUE(document.writeFile(file));
  EXPECT_EQ(updateDocument::openFile(file)->update.size(), 2u);
  // The folder does not exist, so writing fails with a return value of false and one message. The
  // list of alerts also shows that the successful write above gave none.
  EXPECT_FALSE(document.writeFile(framework::FolderItem::create(dir.file("no/such/doc"))));
  EXPECT_EQ(alerts.texts(), std::vector<std::string>{"Unable to save the file, sorry"});
}

TEST_F(UpdateDocumentTest, TheReaderFollowsTheLineRules) {
  struct Case {
    const char* name;
    std::string body;
    std::function<void(const updateInfomation&)> check;
  };
  // For a repeated key the last line counts, so BUILD:7 followed by Build:9 gives 9. A line is
  // split at its first colon and blanks are kept on both sides, which makes "build " an unknown
  // key and leaves the build at 0.
  const std::vector<Case> cases = {
      {"keys in any case", "beginUpdate\nBUILD:7\nBuild:9", [](const auto& r) { EXPECT_EQ(r.build, 9); }},
      {"yes in lower case sets a flag", "beginUpdate\nisTestVersion:yes\ndisabled:no",
       [](const auto& r) {
         EXPECT_TRUE(r.isTestVersion);
         EXPECT_FALSE(r.disabled);
       }},
      {"a blank after the colon is kept", "beginUpdate\ndownload: x",
       [](const auto& r) { EXPECT_EQ(r.downloadLink, " x"); }},
      {"a URL keeps its colons", "beginUpdate\ndownload:http://h:1/p",
       [](const auto& r) { EXPECT_EQ(r.downloadLink, "http://h:1/p"); }},
      {"a blank before the colon is another key", "beginUpdate\nbuild :5",
       [](const auto& r) { EXPECT_EQ(r.build, 0); }},
      {"beginUpdate with a value opens a record", "beginUpdate:junk\nbuild:4",
       [](const auto& r) { EXPECT_EQ(r.build, 4); }},
      {"lines before the first record are lost", "build:8\nbeginUpdate", [](const auto& r) { EXPECT_EQ(r.build, 0); }},
      {"a missing field keeps its default", "beginUpdate\nbuild:-3",
       [](const auto& r) {
         EXPECT_EQ(r.build, -3);
         EXPECT_EQ(r.MinOS, 100900);
         EXPECT_EQ(r.architectures, "i386, x86_64");
         EXPECT_EQ(r.versionChanges, "Version Changes");
       }},
      {"no number reads as 0", "beginUpdate\nminOS:abc", [](const auto& r) { EXPECT_EQ(r.MinOS, 0); }},
  };
  framework::ui::MsgBoxRecorder alerts;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The bodies are signed properly, so a case can fail on the line rules but not on the
    // signature.
    const updateDocumentPtr document = updateDocument::createFromData(signedText(c.body));
    ASSERT_TRUE(document);
    ASSERT_EQ(document->update.size(), 1u);
    c.check(*document->update[0]);
  }
  std::string lowerCase = signedText("beginUpdate\nbuild:3");
  // Positions 10 to 73 hold the 64 digits behind "signature:".
  for (size_t i = 10; i < 74; ++i) lowerCase[i] = char(std::tolower(static_cast<unsigned char>(lowerCase[i])));
  EXPECT_TRUE(updateDocument::createFromData(lowerCase)) << "lower-case digits";
  // The signature is made from the text that remains once its line is taken out together with the
  // line end, here "beginUpdate" and "build:3" on two lines.
  EXPECT_TRUE(updateDocument::createFromData(
      "beginUpdate\nsignature:" + updateDocument::documentSignature("beginUpdate\nbuild:3") + "\nbuild:3"))
      << "the signature line may come anywhere it ends with the line ending";
  EXPECT_TRUE(alerts.texts().empty());
}

TEST_F(UpdateDocumentTest, AChangedOrUnsignedDocumentIsRefusedWithOneAlert) {
  const std::string good = signedText("beginUpdate\nbuild:3\nbeginUpdate\nbuild:4");
  std::string crlf;
  // The signature was made over single line feeds, so the added carriage returns change the signed
  // bytes although the lines read the same.
  for (char c : good) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  std::string wrong = good;
  // Swaps one of the signature's digits for one that is sure to be different.
  wrong[12] = wrong[12] == '0' ? '1' : '0';
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"a line ending appended", good + "\n"},
      {"line endings converted", crlf},
      {"a byte-order mark", "\xEF\xBB\xBF" + good},
      {"records without a signature", "beginUpdate\nbuild:3"},
      {"a wrong signature", wrong},
  };
  for (const auto& [name, text] : cases) {
    SCOPED_TRACE(name);
    // A new recorder for each text, so that exactly one alert is expected each time.
    framework::ui::MsgBoxRecorder alerts;
    EXPECT_FALSE(updateDocument::createFromData(text));
    EXPECT_EQ(alerts.texts(), std::vector<std::string>{updateDocument::kIntegrityMessage});
  }
  framework::ui::MsgBoxRecorder alerts;
  EXPECT_FALSE(updateDocument::createFromData(""));
  EXPECT_FALSE(updateDocument::createFromData("<html>Not Found</html>"));
  EXPECT_TRUE(alerts.texts().empty()) << "a text without records is no document, and no alarm";
}

TEST_F(UpdateDocumentTest, RecordsHaveDefaultsDatesAndSystemTexts) {
  const updateInfomation fresh;
  const auto today = framework::Date();
  char expected[16];
  std::snprintf(expected, sizeof expected, "%04d%02d%02d", today.year(), today.month(), today.day());
  EXPECT_EQ(fresh.releaseDateString, expected);
  EXPECT_EQ(fresh.MinOS, 100900);
  EXPECT_EQ(fresh.architectures, "i386, x86_64");
  EXPECT_EQ(fresh.versionChanges, "Version Changes");

  updateInfomation r;
  r.releaseDateString = "20160315";
  EXPECT_EQ(r.releaseDate()->sqlDate(), "2016-03-15");
  r.setReleaseDate(framework::Date(2016, 7, 5));
  EXPECT_EQ(r.releaseDateString, "20160705");
  // Two digits each stand for the second and third part: 101103 is 10, 11 and 03. A third part of
  // zero is dropped, but 101000 stays 10.10 because its second part is ten.
  for (const auto& [minOS, text] :
       std::vector<std::pair<int32_t, std::string>>{{100900, "10.9"}, {101103, "10.11.3"}, {101000, "10.10"}}) {
    r.MinOS = minOS;
    EXPECT_EQ(r.minOSDisplayString(), text) << minOS;
  }
  // The kernel release uses the same scheme: 6 * 10000 + 1 * 100 + 0 gives 60100. What follows the
  // third number is ignored, and a missing third number counts as 0.
  EXPECT_EQ(updateDocument::versionNumberOfRelease("6.1.0-18-amd64"), 60100);
  EXPECT_EQ(updateDocument::versionNumberOfRelease("5.15"), 51500);
}

TEST_F(UpdateDocumentTest, AvailableUpdatesKeepSuitableRecordsInDocumentOrder) {
  updateDocument document;
  // These three records are new enough for build 250 and each has one thing against it: a link
  // that is a file, the disabled flag, or the test flag.
  auto fileLink = record(258);
  fileLink->downloadLink = "file:///etc/passwd";
  auto disabled = record(259);
  disabled->disabled = true;
  auto test = record(257);
  test->isTestVersion = true;
  document.update = {
      record(251), record(250), record(260, "x86_64"), record(256, "ppc"), record(255, "i386", 101103), fileLink,
      disabled,    test};
  // Build 250 is the installed one and drops out, as a record must be newer. MinOS may equal the
  // system's number: 255 needs 101103 and is kept there, but not at 101102. The last case expects
  // 257 behind 260, because the order is the document's and not that of the numbers.
  struct Case {
    const char* name;
    int32_t os;
    std::string architecture;
    bool tests;
    std::vector<int32_t> kept;
  } cases[] = {
      {"newer builds in order; x86_64 matches X86_64", 101103, "X86_64", false, {251, 260}},
      {"MinOS equal to the system", 101103, "i386", false, {251, 255}},
      {"MinOS above the system", 101102, "i386", false, {251}},
      {"test builds with includeTestVersions", 101102, "X86_64", true, {251, 260, 257}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    updateDocument::includeTestVersions = c.tests;
    EXPECT_EQ(builds(document.availableUpdates(250, c.os, c.architecture)), c.kept);
  }
}

TEST_F(UpdateDocumentTest, AMachineWithoutItsOwnBuildsGetsTheProgramsArchitecture) {
  framework::SystemLog::Capture log;
  updateDocument::setSystemNamesProvider([](updateDocument::SystemNames& names) {
    names.machine = "aarch64";
    names.release = "6.1.0";
    return true;
  });
  EXPECT_EQ(updateDocument::systemArchitecture(), "AARCH64");
  EXPECT_EQ(updateDocument::OSVersion(), 60100);
  updateDocument document;
  // No record names AARCH64, yet one for the program's own architecture is still offered. Its
  // build is one above the running one and its MinOS of 100 lies below 60100, so no other filter
  // stops it.
  document.update = {record(updateDocument::BuildVersion() + 1, updateDocument::programArchitecture())};
  EXPECT_EQ(document.updatesForThisMachine().size(), 1u);

  // If the names cannot be read, the architecture falls back to i386 and a line is logged.
  updateDocument::setSystemNamesProvider([](updateDocument::SystemNames&) { return false; });
  EXPECT_EQ(updateDocument::systemArchitecture(), "i386");
  EXPECT_TRUE(log.contains("updateDocument.systemArchitecture unable to find the application Finder."));
  // Both 32-bit names give i386 in lower case, while the other machine names are turned into
  // capitals.
  for (const auto& [machine, name] : std::vector<std::pair<std::string, std::string>>{
           {"x86_64", "X86_64"}, {"i386", "i386"}, {"i686", "i386"}, {"riscv64", "RISCV64"}})
    EXPECT_EQ(updateDocument::architectureOfMachine(machine), name) << machine;
}

TEST_F(UpdateDocumentTest, TheFileSignatureIsTheHMACOfTheWholeFile) {
  testing_support::TempDir dir;
  // Five megabytes, so that a signature over just the beginning of the file would not match.
  std::string bytes(5 * 1024 * 1024, 'z');
  // The stream is a temporary that closes at the end of the statement, so the bytes are in the
  // file before it is signed.
  std::ofstream(dir.file("pkg"), std::ios::binary) << bytes;
  const std::string previous = updateDocument::packageKey();
  updateDocument::setPackageKey("k");
  // An EXPECT and not an ASSERT, so that the line restoring the key is reached after a mismatch
  // too. The result is Base64 of the raw bytes, unlike the document's hexadecimal digits.
  EXPECT_EQ(updateDocument::createFileSignature(framework::FolderItem::create(dir.file("pkg"))),
            framework::EncodeBase64(framework::HMACSHA256(bytes, "k")));
  // The fixture restores the document key but not this one, so the test does it itself.
  updateDocument::setPackageKey(previous);
}
