// Test entry of the message catalogue window tests.
#include "tests/support/WebTestMain.h"

int main(int argc, char** argv) { return testing_support::runWebEngineTests(argc, argv); }
