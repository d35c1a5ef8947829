#pragma once
// One build that the update document offers: its number, release day,
// package address, lowest system, architectures, version and change texts,
// the package's expected digest and Ed25519ph signature, and whether it is
// a test build or withdrawn. A plain record; the constructor sets the
// defaults (today, 100900, "i386, x86_64", "Version Changes").
#include <cstdint>
#include <memory>
#include <string>

#include "platform/framework/Date.h"

class updateInfomation {
 public:
  updateInfomation();
  virtual ~updateInfomation() = default;

  int32_t build = 0;
  // YYYYMMDD.
  std::string releaseDateString;
  std::string downloadLink;
  // The lowest system version, as major × 10000 + minor × 100 + patch.
  int32_t MinOS = 100900;
  // Free text searched for an architecture name, letter case ignored.
  std::string architectures = "i386, x86_64";
  std::string displayVersion;
  std::string versionChanges = "Version Changes";
  std::string downloadDisplaySize;
  // The package's HMAC-SHA-256 in Base64 (updateDocument::createFileSignature).
  std::string fileSignature;
  // The package's Ed25519ph signature in Base64; "" when the record has none.
  std::string installerSignature;
  bool isTestVersion = false;
  bool disabled = false;

  // The day releaseDateString names (characters 1-4, 5-6 and 7-8 read as
  // numbers, a part that is no number counting as 0), at midnight.
  framework::DatePtr releaseDate() const;
  // Sets releaseDateString to the date's day as YYYYMMDD.
  void setReleaseDate(const framework::Date& date);
  // MinOS as users know it: 100900 "10.9", 101103 "10.11.3".
  std::string minOSDisplayString() const;

  bool operator==(const updateInfomation& other) const;
};

using updateInfomationPtr = std::shared_ptr<updateInfomation>;
