#include "gx/gx.h"
