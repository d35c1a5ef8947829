#pragma once
// The framework's special folders of the user.
#include "platform/framework/FolderItem.h"

namespace framework::SpecialFolder {

// The user's application data folder: $XDG_DATA_HOME when it is an
// absolute path, else $HOME/.local/share when $HOME is absolute; nil when
// neither is. The folder need not exist.
FolderItemPtr applicationData();
// The user's cache folder: $XDG_CACHE_HOME when it is an absolute path,
// else $HOME/.cache when $HOME is absolute; nil when neither is. The
// folder need not exist.
FolderItemPtr caches();
// The user's home folder: $HOME when it is an absolute path, else nil.
FolderItemPtr home();

}  // namespace framework::SpecialFolder
