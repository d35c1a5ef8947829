/*
 * Saves and loads the photo rectangle and mask mode of a picture frame as a property list beside
 * the frame image, and finds the mask picture stored next to it. Both companion names come from
 * one helper, so writing and reading agree on them. Saving starts from the parent reference and
 * its file, while loading starts from the data file itself and needs no parent. Loading attaches
 * the mask first and then checks the stored rectangle before applying anything, so rejected data
 * leaves the rectangle and mask mode alone but may already have replaced the mask.
 */
#include "images/frameDataObject.h"

#include <string>

#include "bridge/cf/CFArray.h"
#include "bridge/cf/CFNumber.h"
#include "bridge/cf/CoreFoundation.h"
#include "bridge/cf/CoreFoundationFiles.h"
#include "bridge/cf/WrapperCast.h"
#include "bridge/cocoa/FolderitemExtensions.h"
#include "bridge/cocoa/Mervane2015Files.h"
#include "bridge/cocoa/Mervane2015NSObjectRef.h"
#include "bridge/cocoa/jollipostFormats.h"
#include "graphics/GeometrySavedForm.h"
#include "images/openFile.h"
#include "platform/corefoundation/CFBase.h"
#include "platform/corefoundation/CFNumber.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/SystemLog.h"
#include "platform/runtime/Registry.h"

namespace cf = corefoundation;

namespace imageManagement {

namespace {

const char* const kDrawRectKey = "drawRect";
const char* const kMaskUsageKey = "maskUsage";
const char* const kMaskSuffix = "-mask.jp2";

// Swaps the last extension for the suffix within the same folder: oak.png gives oak.frameData or
// oak-mask.jp2. An item without a parent folder gives nil, which callers have to test for.
framework::FolderItemPtr companionFile(const framework::FolderItemPtr& frameImage, const std::string& suffix) {
  const framework::String base = frameBaseName(frameImage);
  const framework::FolderItemPtr folder = frameImage->parent();
  return folder ? folder->child(base.toUTF8() + suffix) : nullptr;
}

// Why the dictionary's "drawRect" cannot be read as a rectangle; "" when it
// can.
std::string drawRectProblem(const CFDictionaryPtr& d) {
  cf::CFTypeRef stored = d->GetValue(kDrawRectKey);
  if (!stored) return "\"drawRect\" is missing";
  // The type is tested before wrapping, because the array calls below are valid for an array
  // reference alone.
  if (cf::CFGetTypeID(stored) != cf::CFArrayGetTypeID()) return "\"drawRect\" is no array";
  CFArray entries(stored, true);
  // Entries after the fourth are accepted and left unchecked.
  if (entries.Count() < 4) return "\"drawRect\" holds fewer than four entries";
  for (int32_t i = 0; i < 4; ++i) {
    cf::CFTypeRef entry = entries.GetValue(i);
    if (!entry || cf::CFGetTypeID(entry) != cf::CFNumberGetTypeID())
      return "\"drawRect\" entry " + std::to_string(i) + " is no number";
  }
  return std::string();
}

void logIgnoredFile(const framework::FolderItemPtr& file, const std::string& reason) {
  framework::SystemLog::log("imageManagement.frameDataObject.loadSettings ignored \"" + file->nativePath() +
                            "\": " + reason);
}

}  // namespace

framework::String frameBaseName(const framework::FolderItemPtr& frameImage) {
  return FolderitemExtensions::FileNameWithoutExtension(frameImage);
}

framework::FolderItemPtr frameDataFileOf(const framework::FolderItemPtr& frameImage) {
  if (!frameImage) throw framework::NilObjectException("imageManagement.frameDataFileOf: nil file");
  return companionFile(frameImage, "." + jollipostFormats::JollipostFrameData()->firstExtension());
}

framework::FolderItemPtr maskImageFileOf(const framework::FolderItemPtr& frameImage) {
  if (!frameImage) throw framework::NilObjectException("imageManagement.maskImageFileOf: nil file");
  return companionFile(frameImage, kMaskSuffix);
}

imageRefPtr frameDataObject::parent() const { return mparent.lock(); }

// Held weakly because the reference owns this object through its frameData; a strong pointer back
// would form a cycle that keeps both alive.
void frameDataObject::setParent(const imageRefPtr& reference) { mparent = reference; }

CFDictionaryPtr frameDataObject::getSettings() {
  auto d = std::make_shared<CFDictionary>();
  CoreFoundation::Value(d, kDrawRectKey) = framework::Variant(CoreGraphics::asCFArray(drawRect));
  CoreFoundation::Value(d, kMaskUsageKey) = framework::Variant(maskUsage);
  return d;
}

void frameDataObject::setSettings(const CFDictionaryPtr& d) {
  // A missing key yields nil and the current rectangle stays. An array that is too short raises
  // instead, which is why loadSettings runs drawRectProblem before it gets here.
  const CFArrayPtr stored = CoreFoundation::wrapperCast<CFArray>(CoreFoundation::CFValue(d, kDrawRectKey, nullptr));
  if (stored) drawRect = CoreGraphics::rectFromCFArray(stored);
  // The current value serves as the fallback, so a dictionary without the key changes nothing.
  maskUsage = CoreFoundation::Value(d, kMaskUsageKey, framework::Variant(maskUsage)).int32Value();
}

bool frameDataObject::saveSettings() {
  const imageRefPtr frame = parent();
  if (!frame) return false;
  if (!frame->file) throw framework::NilObjectException("imageManagement.frameDataObject.saveSettings: no file");
  const framework::FolderItemPtr target = frameDataFileOf(frame->file);
  if (!target) return false;
  const CFDictionaryPtr values = settings();
  // Drains the autoreleased Cocoa objects made for the write when the method returns, even if the
  // calling thread has no pool of its own.
  native::AutoreleasePool pool;
  const bool written = Mervane2015::NSObjectWriteToURL(values->Handle(), Mervane2015::NSURLRef(target), true);
  // A failed write leaves a log line; a parent that is gone or an image without a folder returns
  // false silently.
  if (!written)
    framework::SystemLog::log("imageManagement.frameDataObject.saveSettings could not write \"" + target->nativePath() +
                              "\"");
  return written;
}

bool frameDataObject::loadSettings(const framework::FolderItemPtr& file) {
  if (!file) throw framework::NilObjectException("imageManagement.frameDataObject.loadSettings: nil file");
  // The argument is the data file, not the image, yet the name comes out the same: oak.frameData
  // and oak.png share the base oak, so both lead to oak-mask.jp2.
  const framework::FolderItemPtr mask = maskImageFileOf(file);
  // The mask is attached whatever maskUsage says. With no mask on disk, maskImage keeps what it
  // held before.
  if (mask && mask->exists()) {
    maskImage = openFile(mask, "library", false);
    maskImage->isMask = true;
  }
  const framework::Variant stored = CoreFoundation::CFTypeReadFromDisk(file, 0);
  if (stored.isNull()) return false;
  const auto d = stored.objectAs<CFDictionary>();
  if (!d) {
    logIgnoredFile(file, "its root is no dictionary");
    return false;
  }
  // Runs before any field is touched, so a bad rectangle cannot leave the object half loaded.
  const std::string problem = drawRectProblem(d);
  if (!problem.empty()) {
    logIgnoredFile(file, problem);
    return false;
  }
  settings(d);
  return true;
}

framework::FolderItemPtr frameDataObject::getMaskImageFile() const {
  const imageRefPtr frame = parent();
  if (!frame) throw framework::NilObjectException("imageManagement.frameDataObject.getMaskImageFile: no parent");
  if (!frame->file) throw framework::NilObjectException("imageManagement.frameDataObject.getMaskImageFile: no file");
  return maskImageFileOf(frame->file);
}

}  // namespace imageManagement
