#include "qt/desktop.h"

#include <cstdio>

namespace vz {
int RunDesktop(int, char**) {
  std::fprintf(stderr, "vuzeviv: the desktop front end is not built yet\n");
  return 1;
}
}  // namespace vz
