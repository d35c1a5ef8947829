#include "platform/runtime/Object.h"
