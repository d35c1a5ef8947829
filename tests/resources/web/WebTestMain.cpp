#include "tests/support/WebTestMain.h"

// The web engine's entry point of the staged-resources viewer tests.
int main(int argc, char** argv) { return testing_support::runWebEngineTests(argc, argv); }
