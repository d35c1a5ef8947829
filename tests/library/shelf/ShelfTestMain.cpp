// Test entry of the card shelf viewer tests.
#include "tests/support/WebTestMain.h"

int main(int argc, char** argv) { return testing_support::runWebEngineTests(argc, argv); }
