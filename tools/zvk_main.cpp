// zvk: inspect, dump and create ZVK font files from the command line, with the
// editor's own reader and writer.
#include <csignal>
#include <cstdio>
#include <string_view>

#include "zvk_args.h"
#include "zvk_commands.h"
#ifdef ZVK_HAVE_IMPORT
#include "zvk_import.h"
#endif

int main(int argc, char** argv) {
  using namespace vz::tool;
  // Past a file-size limit a write fails with EFBIG and is reported, rather
  // than the signal ending the program mid-save.
  std::signal(SIGXFSZ, SIG_IGN);
  if (argc < 2) return UsageError("no command given");
  const std::string_view command = argv[1];
  if (command == "--help" || command == "-h") {
    std::printf("%s", UsageText());
    return kExitOk;
  }
  if (command == "--version") {
    std::printf("zvk (VUZeviv) 6.00\n");
    return kExitOk;
  }
  // Each subcommand sees its own name as argv[0].
  if (command == "info") return ZvkInfo(argc - 1, argv + 1);
  if (command == "dump") return ZvkDump(argc - 1, argv + 1);
  if (command == "new") return ZvkNew(argc - 1, argv + 1);
  if (command == "convert") return ZvkConvert(argc - 1, argv + 1);
  if (command == "diff") return ZvkDiff(argc - 1, argv + 1);
  if (command == "formats") return ZvkFormats(argc - 1, argv + 1);
  if (command == "transform") return ZvkTransform(argc - 1, argv + 1);
  if (command == "import") {
#ifdef ZVK_HAVE_IMPORT
    return ZvkImport(argc - 1, argv + 1);
#else
    std::fprintf(stderr, "zvk: import is not available in this build\n");
    return kExitUsage;
#endif
  }
  return UsageError("unknown command " + std::string(command));
}
