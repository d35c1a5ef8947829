#pragma once
// Shared by the benchmarks: their files live in a folder of their own under
// the temporary folder, emptied when the run makes it.
#include <QByteArray>
#include <QDir>
#include <QString>
#include <string>

namespace bench {

// "<temporary folder>/merrowick-bench-<name>", made empty.
inline std::string freshFolder(const std::string& name) {
  const std::string path = QDir::tempPath().toStdString() + "/merrowick-bench-" + name;
  QDir(QString::fromStdString(path)).removeRecursively();
  QDir().mkpath(QString::fromStdString(path));
  return path;
}

// Points the program's resources at the folder and its data folder at the
// folder's "data", for benchmarks that build a library of their own.
inline void useAsResourcesAndData(const std::string& folder) {
  qputenv("MERROWICK_RESOURCES", QByteArray::fromStdString(folder));
  qputenv("XDG_DATA_HOME", QByteArray::fromStdString(folder + "/data"));
}

}  // namespace bench
