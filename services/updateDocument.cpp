#include "services/updateDocument.h"

#include <sys/utsname.h>

#include <algorithm>
#include <cctype>
#include <climits>

#include "BuildConfig.h"
#include "bridge/cocoa/Mervane2015HelpMenu.h"
#include "platform/framework/ApplicationVersion.h"
#include "platform/framework/AtomicFile.h"
#include "platform/framework/Digests.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/String.h"
#include "platform/framework/SystemLog.h"
#include "platform/framework/ui/MsgBox.h"

bool updateDocument::includeTestVersions = false;

namespace {

constexpr const char* kLineEnding = "\n";

std::string& documentKeySetting() {
  static std::string key = Mervane2015::linkAddress("UpdateDocumentKey").toUTF8();
  return key;
}

std::string& packageKeySetting() {
  static std::string key = Mervane2015::linkAddress("UpdatePackageKey").toUTF8();
  return key;
}

bool systemNames(updateDocument::SystemNames& names) {
  struct utsname info {};
  if (::uname(&info) != 0) return false;
  names.machine = info.machine;
  names.release = info.release;
  return true;
}

updateDocument::SystemNamesProvider& namesProvider() {
  static updateDocument::SystemNamesProvider provider = systemNames;
  return provider;
}

std::string lower(std::string text) {
  for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

bool sameText(const std::string& a, const std::string& b) { return framework::equalsIgnoringASCIICase(a, b); }

// A decimal number: an optional "-", then digits; text that is no number
// gives 0, and a number past the 32-bit range saturates.
int32_t decimalValue(const std::string& text) {
  size_t at = 0;
  while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
  bool negative = false;
  if (at < text.size() && (text[at] == '-' || text[at] == '+')) negative = text[at++] == '-';
  int64_t value = 0;
  for (; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); ++at) {
    value = value * 10 + (text[at] - '0');
    if (value > int64_t(INT32_MAX) + 1) break;
  }
  if (negative) value = -value;
  if (value > INT32_MAX) return INT32_MAX;
  if (value < INT32_MIN) return INT32_MIN;
  return int32_t(value);
}

std::vector<std::string> linesOf(const std::string& text) {
  std::string normal;
  normal.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      normal += kLineEnding;
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      normal += text[i];
    }
  }
  std::vector<std::string> lines;
  size_t start = 0;
  for (;;) {
    const size_t end = normal.find(kLineEnding, start);
    lines.push_back(normal.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

// Removes the first occurrence of `part` from `text`, letter case ignored.
void removeFirstIgnoringCase(std::string& text, const std::string& part) {
  if (part.empty() || part.size() > text.size()) return;
  const std::string lowerText = lower(text);
  const size_t at = lowerText.find(lower(part));
  if (at != std::string::npos) text.erase(at, part.size());
}

void integrityAlert() { framework::ui::MsgBox(updateDocument::kIntegrityMessage); }

bool isWebLink(const std::string& link) {
  return framework::startsWithIgnoringASCIICase(link, "http://") ||
         framework::startsWithIgnoringASCIICase(link, "https://");
}

// Fills the field a key names; a key the record has no field for changes nothing.
void readField(updateInfomation& record, const std::string& key, const std::string& value) {
  const std::string k = lower(key);
  if (k == "build")
    record.build = decimalValue(value);
  else if (k == "minos")
    record.MinOS = decimalValue(value);
  else if (k == "releasedate")
    record.releaseDateString = value;
  else if (k == "download")
    record.downloadLink = value;
  else if (k == "architecture")
    record.architectures = value;
  else if (k == "displayversion")
    record.displayVersion = value;
  else if (k == "downloadsize")
    record.downloadDisplaySize = value;
  else if (k == "filesignature")
    record.fileSignature = value;
  else if (k == "installersignature")
    record.installerSignature = value;
  else if (k == "changes")
    record.versionChanges = framework::DecodeURLComponent(framework::String(value)).toUTF8();
  else if (k == "istestversion")
    record.isTestVersion = record.isTestVersion || sameText(value, "YES");
  else if (k == "disabled")
    record.disabled = record.disabled || sameText(value, "YES");
}

}  // namespace

std::string updateDocument::documentKey() { return documentKeySetting(); }
void updateDocument::setDocumentKey(const std::string& key) { documentKeySetting() = key; }
std::string updateDocument::packageKey() { return packageKeySetting(); }
void updateDocument::setPackageKey(const std::string& key) { packageKeySetting() = key; }

void updateDocument::setSystemNamesProvider(SystemNamesProvider provider) {
  namesProvider() = provider ? std::move(provider) : SystemNamesProvider(systemNames);
}

int32_t updateDocument::BuildVersion() {
  const framework::ApplicationVersion version = framework::ApplicationVersion::running();
  return version.nonReleaseVersion > 0 ? version.nonReleaseVersion : version.majorVersion;
}

std::string updateDocument::versionString() { return framework::ApplicationVersion::running().shortVersion; }

std::string updateDocument::documentSignature(const std::string& text) {
  return framework::EncodeHex(framework::HMACSHA256(text, documentKey()));
}

std::string updateDocument::createData() {
  std::vector<std::string> lines;
  for (const updateInfomationPtr& r : update) {
    lines.push_back("beginUpdate");
    lines.push_back("build:" + std::to_string(r->build));
    lines.push_back("releaseDate:" + r->releaseDateString);
    lines.push_back("download:" + r->downloadLink);
    lines.push_back("minOS:" + std::to_string(r->MinOS));
    lines.push_back("architecture:" + r->architectures);
    lines.push_back("displayVersion:" + r->displayVersion);
    lines.push_back("changes:" + framework::EncodeURLComponent(framework::String(r->versionChanges)));
    if (!r->downloadDisplaySize.empty()) lines.push_back("downloadSize:" + r->downloadDisplaySize);
    if (r->isTestVersion) lines.push_back("isTestVersion:YES");
    if (r->disabled) lines.push_back("disabled:YES");
    lines.push_back("fileSignature:" + r->fileSignature);
    if (!r->installerSignature.empty()) lines.push_back("installerSignature:" + r->installerSignature);
  }
  std::string signedText;
  for (size_t i = 0; i < lines.size(); ++i) signedText += (i ? kLineEnding : "") + lines[i];
  const std::string signatureLine = "signature:" + documentSignature(signedText);
  return lines.empty() ? signatureLine : signatureLine + kLineEnding + signedText;
}

updateDocumentPtr updateDocument::createFromData(const std::string& text) {
  std::string checkText = text;
  auto document = std::make_shared<updateDocument>();
  auto spare = std::make_shared<updateInfomation>();
  updateInfomation* current = spare.get();
  bool signatureMet = false;
  for (const std::string& line : linesOf(text)) {
    const size_t colon = line.find(':');
    const std::string key = line.substr(0, colon);
    const std::string value = colon == std::string::npos ? std::string() : line.substr(colon + 1);
    if (sameText(key, "beginUpdate")) {
      document->update.push_back(std::make_shared<updateInfomation>());
      current = document->update.back().get();
    } else if (sameText(key, "signature")) {
      signatureMet = true;
      removeFirstIgnoringCase(checkText, key + ":" + value + kLineEnding);
      if (!sameText(documentSignature(checkText), value)) {
        integrityAlert();
        return nullptr;
      }
    } else {
      readField(*current, key, value);
    }
  }
  if (!document->update.empty() && !signatureMet) {
    integrityAlert();
    return nullptr;
  }
  if (document->update.empty()) return nullptr;
  return document;
}

updateDocumentPtr updateDocument::openFile(const framework::FolderItemPtr& file) {
  std::string bytes;
  std::string why;
  if (!file || !file->readContents(bytes, SIZE_MAX, &why))
    throw framework::IOException("Unable to read the update document: " + why);
  return createFromData(bytes);
}

bool updateDocument::writeFile(const framework::FolderItemPtr& file) {
  bool written = false;
  if (file) {
    framework::AtomicFile out(file->nativePath());
    written = out.isOpen() && out.write(createData()) && out.commit();
  }
  if (!written) framework::ui::MsgBox("Unable to save the file, sorry");
  return written;
}

std::vector<updateInfomationPtr> updateDocument::availableUpdates(int32_t build, int32_t osVersion,
                                                                  const std::string& architecture) {
  std::vector<updateInfomationPtr> kept;
  const size_t count = update.size();
  for (size_t i = 0; i < count; ++i) {
    const updateInfomationPtr& r = update[i];
    if (r->build <= build || r->MinOS > osVersion || r->disabled) continue;
    if (lower(r->architectures).find(lower(architecture)) == std::string::npos) continue;
    if (r->isTestVersion && !includeTestVersions) continue;
    if (!isWebLink(r->downloadLink)) continue;
    kept.push_back(r);
  }
  return kept;
}

std::vector<updateInfomationPtr> updateDocument::updatesForThisMachine() {
  std::vector<updateInfomationPtr> found = availableUpdates(BuildVersion(), OSVersion(), systemArchitecture());
  if (found.empty()) found = availableUpdates(BuildVersion(), OSVersion(), programArchitecture());
  return found;
}

std::string updateDocument::architectureOfMachine(const std::string& machine) {
  const std::string name = lower(machine);
  if (name == "x86_64" || name == "amd64") return "X86_64";
  if (name.size() == 4 && name[0] == 'i' && name.compare(2, 2, "86") == 0 && name[1] >= '3' && name[1] <= '6')
    return "i386";
  std::string upper = machine;
  for (char& c : upper) c = char(std::toupper(static_cast<unsigned char>(c)));
  return upper;
}

std::string updateDocument::systemArchitecture() {
  SystemNames names;
  if (!namesProvider()(names)) {
    framework::SystemLog::log("updateDocument.systemArchitecture unable to find the application Finder.");
    return "i386";
  }
  return architectureOfMachine(names.machine);
}

std::string updateDocument::programArchitecture() { return architectureOfMachine(MERROWICK_ARCHITECTURE); }

int32_t updateDocument::versionNumberOfRelease(const std::string& release) {
  int32_t parts[3] = {0, 0, 0};
  size_t at = 0;
  for (int32_t& part : parts) {
    if (at >= release.size() || !std::isdigit(static_cast<unsigned char>(release[at]))) break;
    int64_t value = 0;
    while (at < release.size() && std::isdigit(static_cast<unsigned char>(release[at])))
      value = std::min<int64_t>(value * 10 + (release[at++] - '0'), 1000);
    part = int32_t(value);
    if (at >= release.size() || release[at] != '.') break;
    ++at;
  }
  const int32_t major = std::min(parts[0], 9999);
  return major * 10000 + std::min(parts[1], 99) * 100 + std::min(parts[2], 99);
}

int32_t updateDocument::OSVersion() {
  SystemNames names;
  if (!namesProvider()(names)) return 0;
  return versionNumberOfRelease(names.release);
}

std::string updateDocument::createFileSignature(const framework::FolderItemPtr& file) {
  if (!file) throw framework::IOException("No package file");
  return framework::EncodeBase64(framework::HMACSHA256OfFile(file->nativePath(), packageKey()), 76);
}
