#pragma once
// The plug-in libraries the program loads at start, by file name, from its
// own library folders.

// The BlockBridge plug-in's file name.
extern const char* const kBlockBridgeLibrary;

// Loads every plug-in library of the program; a library that does not load
// is logged by the plug-in host and left out. Answers true when all loaded.
bool loadPlugins();
