#pragma once
// What every fuzz target shares: the libFuzzer entry point each target
// defines, and the way a target reports a broken invariant.
#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace fuzzing {

// Prints "<target>: <what>" to stderr and aborts, which the fuzzer and the
// replay driver both report as a failure of the input at hand.
[[noreturn]] void invariantBroken(const char* target, const std::string& what);

// Sends the system log nowhere: readers log what they skip, and writing
// that out for every input would slow the fuzzer down to no purpose.
void silenceSystemLog();

}  // namespace fuzzing
