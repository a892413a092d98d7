#pragma once
// The zvk subcommands. Each takes its own argv (argv[0] is the command's name)
// and returns the process exit status.

namespace vz::tool {

int ZvkInfo(int argc, char** argv);  // zvk info FILE [--grid N]
int ZvkDump(int argc, char** argv);  // zvk dump FILE [--grid N] [--code C]
int ZvkNew(int argc, char** argv);   // zvk new [--256] OUT
// zvk convert IN OUT [--format F] [--baseline N] [--family NAME]
int ZvkConvert(int argc, char** argv);
// zvk transform IN OUT OPERATION... [--format F] [--lossy]
int ZvkTransform(int argc, char** argv);

}  // namespace vz::tool
