/*
 * Routes the public Open and Close to protected virtual methods that subclasses override.
 */
#include "bridge/cf/CFStream.h"

bool CFStream::Open() { return OpenStream(); }

void CFStream::Close() { CloseStream(); }
