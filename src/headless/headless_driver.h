#pragma once
namespace vz {
// Runs `vuzeviv --script FILE [--screen WxH] [FONT]`; returns the exit status.
int RunHeadless(int argc, char** argv);
}  // namespace vz
