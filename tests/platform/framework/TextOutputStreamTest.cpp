// The append stream: writes go after what the file holds; failures raise
// IOException with the errno.
#include "platform/framework/TextOutputStream.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "platform/framework/Exceptions.h"
#include "tests/support/TestSupport.h"

using framework::FolderItem;
using framework::TextOutputStream;

TEST(TextOutputStream, AppendsAfterWhatTheFileHoldsAndMakesAMissingFile) {
  testing_support::TempDir dir;
  const std::string path = dir.file("log.txt");
  {
    TextOutputStream out = TextOutputStream::append(FolderItem::create(path));
    out.writeLine("first");
    out.close();
  }
  // The file is rewritten between the two streams, so the second one has to append after text that
  // no stream wrote.
  testing_support::writeFile(path, testing_support::readFile(path) + "kept\n");
  {
    TextOutputStream out = TextOutputStream::append(FolderItem::create(path));
    out.write("second caf\xC3\xA9\n");
  }  // closed by the destructor
  EXPECT_EQ(testing_support::readFile(path), "first\nkept\nsecond caf\xC3\xA9\n");
}

TEST(TextOutputStream, FailuresRaiseIOExceptionWithTheErrno) {
  testing_support::TempDir dir;
  // A plain file stands where the first row needs a folder, which is what makes the system answer
  // ENOTDIR.
  testing_support::writeFile(dir.file("plain"), "x");
  const struct {
    const char* name;
    std::string path;
    int error;
  } cases[] = {
      {"below a file", dir.file("plain") + "/log.txt", ENOTDIR},
      {"a folder", dir.path(), EISDIR},
      {"a missing folder", dir.file("missing") + "/log.txt", ENOENT},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      // append itself must throw, before any write. The failure line after it is reached only if
      // the open went through.
      TextOutputStream::append(FolderItem::create(c.path));
      ADD_FAILURE() << "opened";
    } catch (const framework::IOException& e) {
      EXPECT_EQ(e.errorNumber(), c.error);
      EXPECT_NE(e.message().find(c.path), std::string::npos);
    }
  }
  // A null item raises a different exception from a file that cannot be opened, so a handler for
  // IOException alone need not catch it.
  EXPECT_THROW(TextOutputStream::append(nullptr), framework::NilObjectException);

  TextOutputStream out = TextOutputStream::append(FolderItem::create(dir.file("closed.txt")));
  out.close();
  // Closing is final: a later write raises instead of dropping the text or opening the file again.
  EXPECT_THROW(out.write("late"), framework::IOException);
}
