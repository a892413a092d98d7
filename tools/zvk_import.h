#pragma once
// `zvk import`: builds a 256-character font from an installed font. Defined in
// zvk_import.cpp, which is compiled into zvk only when ZVK_HAVE_IMPORT is set.
// Returns the process exit status; argv[0] is "import".
int ZvkImport(int argc, char** argv);
