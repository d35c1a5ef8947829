// The sharing helper run as a process: its command line, output lines and
// exit statuses, with a fake mail tool on PATH that records its arguments.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QUrl>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/TestSupport.h"

namespace {

using testing_support::TempDir;

// The status stays -1 unless the process ends normally, so a crash cannot be taken for one of the
// exit statuses 0 to 255.
struct Outcome {
  std::string output;
  std::string errors;
  int status = -1;
};

class ShareAgentTest : public testing::Test {
 protected:
  // The name of the fixture has a space, so the path and the URL differ: the URL holds %20. The
  // directory called empty serves as a PATH on which no tool can be found.
  void SetUp() override {
    fixture_ = testing_support::fixturesPath() + "/shareagent/Card front.png";
    fileURL_ = QUrl::fromLocalFile(QString::fromStdString(fixture_)).toString(QUrl::FullyEncoded);
    QDir().mkpath(QString::fromStdString(toolDir_.file("bin")));
    QDir().mkpath(QString::fromStdString(toolDir_.file("empty")));
  }

  // Puts a fake `xdg-email` on the tools' PATH: it writes each argument on
  // a line of its own into a record and exits with `status`.
  void installFakeMailTool(int status) {
    const std::string tool = toolDir_.file("bin/xdg-email");
    // Only the bin directory is on the PATH, so the script gets by with what the shell has built
    // in and names /bin/sh in full. Quoting keeps an argument with spaces on one line. The noise
    // on both outputs shows whether the helper lets the tool's own text through.
    testing_support::writeFile(tool, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" + record() +
                                         "\"\necho noise; echo noise >&2\nexit " + std::to_string(status) + "\n");
    // A newly written file is not executable, and without this the tool could not be started.
    QFile::setPermissions(QString::fromStdString(tool), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }

  Outcome run(const QStringList& arguments, bool withTools = true) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Replaces the PATH instead of adding to it, so a mail tool installed on the machine is not
    // found.
    environment.insert("PATH", QString::fromStdString(toolDir_.file(withTools ? "bin" : "empty")));
    process.setProcessEnvironment(environment);
    process.start(SHAREAGENT_PROGRAM, arguments);
    EXPECT_TRUE(process.waitForFinished(10000));
    Outcome outcome;
    outcome.output = process.readAllStandardOutput().toStdString();
    outcome.errors = process.readAllStandardError().toStdString();
    outcome.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return outcome;
  }

  std::string record() const { return toolDir_.file("record"); }
  std::string recordedArguments() const { return testing_support::readFile(record()); }

  TempDir toolDir_;
  std::string fixture_;
  QString fileURL_;
};

TEST_F(ShareAgentTest, CommandLinesGiveTheirLinesAndStatuses) {
  installFakeMailTool(0);
  const QString bare = QString::fromStdString(fixture_);
  struct Case {
    const char* name;
    QStringList arguments;
    std::string output;
    int status;
  };
  const std::string notEnough = "Not enough arguments, use either -list or -share and the file path\n";
  // The rows fix the order of the checks: first the number of arguments, then the URL, and the
  // mode and service last. So -LIST with a missing file reports the file, while -LIST with a good
  // one reports the mode. Modes and service names must match in letter case.
  const std::vector<Case> cases = {
      {"no arguments", {}, notEnough, 255},
      {"only a mode", {"-list"}, notEnough, 255},
      {"share with one further argument", {"-share", fileURL_}, notEnough, 255},
      {"a bare path", {"-list", bare}, "The URL \u201c" + fixture_ + "\u201d is not a file URL.\n", 255},
      {"another scheme",
       {"-list", "https://example.org/card.png"},
       "The URL \u201chttps://example.org/card.png\u201d is not a file URL.\n",
       255},
      {"another host",
       {"-list", "file://elsewhere/tmp/card.png"},
       "The URL \u201cfile://elsewhere/tmp/card.png\u201d is not a file URL.\n",
       255},
      {"a missing file",
       {"-list", "file:///nowhere/Gone%20card.png"},
       "The file \u201cGone card.png\u201d couldn\u2019t be opened because there is no such file.\n",
       255},
      {"listing", {"-list", fileURL_}, "Mail\n", 0},
      {"listing on localhost", {"-list", "file://localhost" + QUrl(fileURL_).path(QUrl::FullyEncoded)}, "Mail\n", 0},
      {"listing ignores a fourth argument", {"-list", fileURL_, "ignored"}, "Mail\n", 0},
      {"an unknown service",
       {"-share", "com.apple.share.Facebook.post", fileURL_},
       "invalid argument com.apple.share.Facebook.post\n",
       255},
      {"a service identifier in other letter case",
       {"-share", "com.apple.share.mail.compose", fileURL_},
       "invalid argument com.apple.share.mail.compose\n",
       255},
      {"a mode in capitals", {"-LIST", "x", fileURL_}, "invalid argument -LIST\n", 255},
      {"a mode without its hyphen", {"share", "x", fileURL_}, "invalid argument share\n", 255},
      {"another mode with an unreachable URL",
       {"-LIST", "x", "file:///nowhere/x.png"},
       "The file \u201cx.png\u201d couldn\u2019t be opened because there is no such file.\n",
       255},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Outcome outcome = run(c.arguments);
    EXPECT_EQ(outcome.output, c.output);
    EXPECT_EQ(outcome.status, c.status);
    // Error messages too belong on standard output; standard error stays empty in each case.
    EXPECT_EQ(outcome.errors, "");
  }
}

TEST_F(ShareAgentTest, ListingWithoutTheMailToolListsNothing) {
  // A missing tool is not an error for a listing: it offers no service and still ends with 0.
  const Outcome outcome = run({"-list", fileURL_}, false);
  EXPECT_EQ(outcome.output, "");
  EXPECT_EQ(outcome.status, 0);
}

TEST_F(ShareAgentTest, SharingToMailHandsTheFileAndTextToTheTool) {
  installFakeMailTool(0);
  const Outcome outcome = run({"-share", "com.apple.share.Mail.compose", fileURL_, "\"\"Hello\"\""});
  EXPECT_EQ(outcome.output, "Shared to Mail\n");
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.errors, "");
  // The percent-encoded URL reaches the tool as a plain path, and both pairs of quotes around the
  // text are gone.
  EXPECT_EQ(recordedArguments(), "--attach\n" + fixture_ + "\n--body\nHello\n");
}

TEST_F(ShareAgentTest, TheTextArgumentLosesOnlyItsEnclosingQuotes) {
  installFakeMailTool(0);
  struct Case {
    const char* name;
    QStringList extra;
    std::string tail;
  };
  // Quotes are stripped from both ends, however many there are, so a quoted last word loses its
  // own closing one. A text of quotes only is still passed on as an empty body, while no text
  // gives no --body at all. The last row makes six arguments with the program name counted, and
  // its text is dropped.
  const std::vector<Case> cases = {
      {"no text", {}, ""},
      {"quotes only give an empty text", {"\"\"\"\""}, "--body\n\n"},
      {"inner quotes stay, a quoted last word loses its closing quote",
       {"\"Say \"hi\" to \"Grüße\"\""},
       "--body\nSay \"hi\" to \"Grüße\n"},
      {"six arguments give no text", {"\"Hello\"", "more"}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Removes the record of the case before, which could otherwise pass for this one if the tool
    // were not run.
    QFile::remove(QString::fromStdString(record()));
    const Outcome outcome = run(QStringList{"-share", "com.apple.share.Mail.compose", fileURL_} + c.extra);
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(recordedArguments(), "--attach\n" + fixture_ + "\n" + c.tail);
  }
}

TEST_F(ShareAgentTest, AFailingMailToolIsReportedAsAFailedShare) {
  installFakeMailTool(3);
  const Outcome outcome = run({"-share", "com.apple.share.Mail.compose", fileURL_});
  // The tool's exit status appears only in the message; the helper itself ends with 255, and the
  // tool's noise is not passed on.
  EXPECT_EQ(outcome.output, "The mail client could not be started (xdg-email exit 3).\n");
  EXPECT_EQ(outcome.status, 255);
  EXPECT_EQ(outcome.errors, "");
}

TEST_F(ShareAgentTest, SharingToMailWithoutTheToolFails) {
  const Outcome outcome = run({"-share", "com.apple.share.Mail.compose", fileURL_}, false);
  // 127 is the status by which a shell reports a command it cannot find, so a missing tool reads
  // like one that failed.
  EXPECT_EQ(outcome.output, "The mail client could not be started (xdg-email exit 127).\n");
  EXPECT_EQ(outcome.status, 255);
}

}  // namespace
