// Test entry of the tests of the share windows that show web pages.
#include "tests/support/WebTestMain.h"

int main(int argc, char** argv) { return testing_support::runWebEngineTests(argc, argv); }
