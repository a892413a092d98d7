/*
 * Writes one line to standard error and returns exit status 3, whatever the arguments.
 */
#include "app/headless_driver.h"

#include <cstdio>

namespace vz {
int RunHeadless(int, char**) {
  std::fprintf(stderr, "vuzeviv: the headless driver is not built yet\n");
  return 3;
}
}  // namespace vz
