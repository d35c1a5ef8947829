#include "platform/native/Object.h"
