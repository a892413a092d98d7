#pragma once
// Process set-up and end for the short runs of zvk import.

namespace vz::tool {

// Backs the heap's large blocks with huge pages from here on. The import
// touches a few megabytes once (the form's font records, the screen, the undo
// buffers); in 4 KiB pages that is well over a thousand page faults, which on
// a virtual machine cost more than the whole import's drawing. Does nothing
// in sanitizer builds or where the system offers no huge pages.
void UseHugePagesForLargeBlocks();

// Ends the process with `status` once its output is flushed, leaving the
// freeing of the form, the graphics layer and FreeType to the system, which
// drops all of it at once. Sanitizer builds return instead, so the caller
// tidies up and leaks still show.
void EndWithoutTidyingUp(int status);

}  // namespace vz::tool
