#include "graphics/CTFont.h"

#include "platform/coretext/CTFont.h"

int32_t CTFont::CTFontGetTypeID() { return int32_t(coretext::CTFontGetTypeID()); }
