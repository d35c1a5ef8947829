#pragma once
// Making a folder and its missing parents, taking back the ones made when
// the work that needed them fails. It walks the path itself, apart from
// framework::makeFolderWithParents, because it must know which folders it
// made in order to take exactly those back.
#include <string>
#include <vector>

namespace archive {

class FolderMaker {
 public:
  FolderMaker() = default;
  // Removes the folders it made (when still empty) unless keep() was called.
  ~FolderMaker();
  FolderMaker(const FolderMaker&) = delete;
  FolderMaker& operator=(const FolderMaker&) = delete;

  // True when `path` is a folder afterwards (errno set otherwise).
  bool makeWithParents(const std::string& path);
  void keep() { made_.clear(); }

 private:
  std::vector<std::string> made_;
};

}  // namespace archive
