#include "model/zvk_file.h"
