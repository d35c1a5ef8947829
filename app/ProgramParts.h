#pragma once
// What the program registers before its application object is made. The
// program's own start and the journey tests both go through it, so that a
// journey starts the program as a user's start does.

// In this order: the plug-ins, the Core Foundation and Core Image types,
// the service classes, the element and image kinds, the program's own file
// types before the image type sets, the error reporter (from then on an
// exception that leaves an event handler, a timer action or a thread opens
// a report window). The caller prepares the web engine before it
// (framework::web::prepareWebEngineProcess).
void registerProgramParts();
