#pragma once
// The update document: the signed list of builds the maker offers, its
// text form (reader and writer), and the choice of the builds that suit the
// running program on this machine.
//
// Text form: lines joined by "\n", each a key (before the first ":",
// letter case ignored) and a value (everything after it, nothing trimmed).
// "beginUpdate" opens a record; "build", "releaseDate", "download",
// "minOS", "architecture", "displayVersion", "changes" (percent-encoded),
// "downloadSize", "isTestVersion:YES", "disabled:YES", "fileSignature" and
// "installerSignature" fill it; "signature" carries the HMAC-SHA-256 of the
// rest of the document under the document key, as 64 hexadecimal digits.
// The writer puts the signature first and no line ending after the last
// line; the reader accepts it anywhere, but the HMAC covers the received
// bytes exactly, so any byte added or lost after signing refuses the
// document.
//
// The keys are settings ("UpdateDocumentKey", 36 characters, and
// "UpdatePackageKey", 44, in resources/links.plist); tests set their own.
// Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/framework/FolderItem.h"
#include "services/updateInfomation.h"

class updateDocument;
using updateDocumentPtr = std::shared_ptr<updateDocument>;

class updateDocument {
 public:
  static constexpr const char* kIntegrityMessage =
      "Update System failed to verify the integrity of the update file. Please report this to Pellorin.";

  updateDocument() = default;
  virtual ~updateDocument() = default;

  // The records in document order; shared with every list the filters give.
  std::vector<updateInfomationPtr> update;

  // While true the filter keeps test builds; false at start, kept for the run.
  static bool includeTestVersions;

  // The running program's build number (its non-release number, else its
  // major version) and short version text.
  static int32_t BuildVersion();
  static std::string versionString();

  // Writes createData into the file; false (after the alert "Unable to
  // save the file, sorry") when it cannot be written.
  virtual bool writeFile(const framework::FolderItemPtr& file);
  // The records newer than `build` that run on `osVersion` and name
  // `architecture` (letter case ignored), not disabled, test builds only
  // while includeTestVersions is on, http and https links only; in
  // document order.
  virtual std::vector<updateInfomationPtr> availableUpdates(int32_t build, int32_t osVersion,
                                                            const std::string& architecture);
  // availableUpdates for this machine's architecture; when that gives
  // none, for the running program's own architecture.
  virtual std::vector<updateInfomationPtr> updatesForThisMachine();
  // The signed document text of the records.
  virtual std::string createData();

  // What createFromData gives for the file's whole content; raises
  // IOException when it cannot be read.
  static updateDocumentPtr openFile(const framework::FolderItemPtr& file);
  // The machine's architecture: "X86_64", "i386", or the machine name in
  // upper case; "i386" (logged) when the system does not tell it.
  static std::string systemArchitecture();
  // The running program's architecture, named as systemArchitecture does.
  static std::string programArchitecture();
  // The architecture name of a machine name ("x86_64" → "X86_64", "i386"
  // to "i686" → "i386", any other in upper case).
  static std::string architectureOfMachine(const std::string& machine);
  // The running kernel's release as MMmmpp (6.1.0 gives 60100).
  static int32_t OSVersion();
  // A release text ("6.1.0-18-amd64") as MMmmpp; each part at most 99.
  static int32_t versionNumberOfRelease(const std::string& release);
  // The Base64 HMAC-SHA-256 of the file's content under the package key
  // (44 characters); raises IOException when it cannot be read.
  static std::string createFileSignature(const framework::FolderItemPtr& file);
  // The document of the text; nil when the text holds no record (no
  // message) or its signature is missing or wrong (after the integrity
  // alert, which waits).
  static updateDocumentPtr createFromData(const std::string& text);

  // The HMAC-SHA-256 of the text under the document key, as 64 upper-case
  // hexadecimal digits.
  static std::string documentSignature(const std::string& text);

  // The keys: from resources/links.plist until set.
  static std::string documentKey();
  static void setDocumentKey(const std::string& key);
  static std::string packageKey();
  static void setPackageKey(const std::string& key);

  // What the system tells of itself: false when it does not answer; tests
  // replace it (an empty function gives back the system's).
  struct SystemNames {
    std::string machine;
    std::string release;
  };
  using SystemNamesProvider = std::function<bool(SystemNames& names)>;
  static void setSystemNamesProvider(SystemNamesProvider provider);
};
