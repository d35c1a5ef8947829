#pragma once
// What the open card asks of the window that shows it: that window's undo
// engine. The main window implements it; the card holds it weakly.
#include "model/undoControl.h"

class cardDocumentHost {
 public:
  virtual ~cardDocumentHost() = default;
  // The window's undo engine, or nil.
  virtual undoControlPtr undoEngine() = 0;
};
