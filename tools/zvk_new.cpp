// zvk new: the blank font the editor's New gives, written to a file.
#include <cstdio>
#include <memory>

#include "model/blank_font.h"
#include "model/zvk_file.h"
#include "zvk_args.h"
#include "zvk_commands.h"

namespace vz::tool {

int ZvkNew(int argc, char** argv) {
  ZvkArgs args;
  std::string error;
  if (!ParseArgs(argc, argv, {"--256"}, args, error)) return UsageError(error);
  if (args.help) return std::printf("%s", UsageText()) < 0 ? kExitFailed : kExitOk;
  if (args.positional.size() != 1) return UsageError("new takes one OUT file");
  auto font = std::make_unique<FontModel>();
  MakeBlankFont(args.wide ? 256 : 96, *font);
  FileFacts facts;
  const Status written = WriteFontFile(args.positional[0], *font, facts);
  if (written) return kExitOk;
  PrintMessage(written.message());
  return kExitFailed;
}

}  // namespace vz::tool
