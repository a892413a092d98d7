// Program entry: the headless driver for --script, the desktop editor otherwise.
#include <csignal>
#include <cstring>

#include "headless/headless_driver.h"
#ifdef VUZ_HAVE_QT
#include "qt/desktop.h"
#endif
#include <cstdio>

int main(int argc, char** argv) {
  // Past a file-size limit (ulimit -f) a write fails with EFBIG and the save
  // reports it, rather than the signal ending the editor and losing the edits.
  std::signal(SIGXFSZ, SIG_IGN);
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--script") == 0) return vz::RunHeadless(argc, argv);
  }
#ifdef VUZ_HAVE_QT
  return vz::RunDesktop(argc, argv);
#else
  std::fprintf(stderr, "vuzeviv: built without the desktop front end; use --script FILE\n");
  return 2;
#endif
}
