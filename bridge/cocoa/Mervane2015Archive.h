#pragma once
// Compressed card archives, made and unpacked in process (no shell, no
// tool): card export zips the card package, card import lists the archive
// for its top-level item and unpacks it.
//
// The output text replaces what the argument held: "" on success, else one
// line per problem naming the file or entry and the reason. Failures give
// false; only a nil item raises (NilObjectException).
#include "platform/framework/FolderItem.h"
#include "platform/framework/String.h"

namespace Mervane2015 {

// A folder gives the archive's first entry "<name>/", then its contents in
// name order; a file is archived alone. An existing archive is replaced in
// one step; a failure leaves it as it was.
bool zipTo(const framework::FolderItemPtr& source, const framework::FolderItemPtr& archive, framework::String& output);

// Unpacks this program's and the macOS tool's archives (whose metadata is
// skipped) into the folder, made when missing; hostile archives are
// refused whole and leave the folder unchanged.
bool unzipTo(const framework::FolderItemPtr& archive, const framework::FolderItemPtr& folder,
             framework::String& output);

// The archive's top-level item (the card package folder): the first
// component of its first entry outside the macOS metadata, checked to be
// one safe name; "" when there is none.
framework::String zipTopLevelItem(const framework::FolderItemPtr& archive, framework::String& output);

}  // namespace Mervane2015
