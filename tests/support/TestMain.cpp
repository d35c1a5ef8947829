// Test entry: a QApplication on the offscreen platform, so that timers,
// fonts and widgets work in every test program.
#include <QApplication>
#include <cstdlib>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // The staged resources and the committed fixtures of this build.
  setenv("MERROWICK_RESOURCES", MERROWICK_TEST_RESOURCES, 0);
  setenv("MERROWICK_FIXTURES", MERROWICK_TEST_FIXTURES, 0);
  testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
