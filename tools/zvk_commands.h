#pragma once
// The zvk subcommands. Each takes its own argv (argv[0] is the command's name)
// and returns the process exit status.

namespace vz::tool {

int ZvkInfo(int argc, char** argv);  // zvk info FILE [--grid N]
int ZvkDump(int argc, char** argv);  // zvk dump FILE [--grid N] [--code C | --glyph G]
int ZvkNew(int argc, char** argv);   // zvk new [--256] OUT
// zvk convert IN OUT [--format F] [--baseline N] [--family NAME]
int ZvkConvert(int argc, char** argv);
int ZvkDiff(int argc, char** argv);     // zvk diff A B
int ZvkFormats(int argc, char** argv);  // zvk formats
// zvk transform IN OUT OPERATION... [--format F] [--lossy]
int ZvkTransform(int argc, char** argv);

}  // namespace vz::tool
