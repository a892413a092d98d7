// The platform interfaces are abstract; their implementations live beside this file.
#include "platform/platform.h"
