// zvk new: the blank font the editor's New gives, written to a file.
#include <cstdio>
#include <memory>

#include "model/blank_font.h"
#include "model/zvk_file.h"
#include "zvk_args.h"
#include "zvk_commands.h"

namespace vz::tool {

// Only the --256 option is accepted, and it picks a 256-character blank font over the default 96.
// The FileFacts are default-constructed, so the file's facts come from nothing read earlier.
// Returns kExitOk once written, kExitFailed after printing the write error.
int ZvkNew(int argc, char** argv) {
  const Result<ZvkArgs> parsed = ParseArgs(argc, argv, {"--256"});
  if (!parsed) return UsageError(parsed.message());
  const ZvkArgs& args = *parsed;
  // printf returns a negative count when stdout cannot take the usage text, and that is reported
  // as a failure.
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
