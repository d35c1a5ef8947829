#pragma once
// The module CoreText: styled text over the platform's text layout.
#include "graphics/CoreTextAttributedString.h"
#include "graphics/CoreTextFrame.h"
#include "graphics/CoreTextRenderer.h"
