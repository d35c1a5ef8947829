#pragma once
// The sanitizer options of a program that runs the web engine. The web
// engine library frees some of its own objects with a size other than the
// one they were made with, which AddressSanitizer reports as a fault of the
// program on every page torn down; that one check is off in such programs.
// Included by one source file per program only, the one holding its main.
extern "C" const char* __asan_default_options() { return "new_delete_type_mismatch=0"; }
