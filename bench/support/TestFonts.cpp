// Every benchmark draws with the tests' own font set, so that its figures do
// not depend on the fonts of the machine. Set before main(), ahead of the
// first look-up.
#include <cstdlib>

namespace {

[[maybe_unused]] const bool kTestFontsChosen = [] {
  return setenv("FONTCONFIG_FILE", MERROWICK_TEST_FONTCONFIG, 1) == 0;
}();

}  // namespace
