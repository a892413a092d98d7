#pragma once
namespace vz {
// Runs the desktop editor; returns the process exit status.
int RunDesktop(int argc, char** argv);
}  // namespace vz
