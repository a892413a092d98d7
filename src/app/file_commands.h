#pragma once
// Pieces of the File commands that other entry points share.
#include <string>

namespace vz {

class TForm1;

// Reads the file named by form.FontFileName (PreviousFileName holds the name to
// go back to) and, when it loads, makes it the font being edited: Open after
// its dialog, the command line and Reopen all end here.
void OpenChosenFontFile(TForm1& form);

// Reads form.FontFileName as a font of another format (BDF, PCF, FNT/FON,
// PSF, PNG sheet) and makes it an untitled font, as an import does; says in
// one message what was left out or cut. On failure the reader's message is
// shown, form.FontFileName goes back to PreviousFileName and nothing changes.
void OpenForeignFontFile(TForm1& form);

// Commits the current glyph and writes the font to form.FontFileName, making
// the .bak copy first when one is pending. False when the write failed: the
// error has been shown and the font stays modified.
bool SaveFontFile(TForm1& form);

// "name.bak" beside the file: its extension replaced, or ".bak" appended.
std::string BackupFileName(const std::string& path);

// The name without its folder.
std::string FileNameOnly(const std::string& path);

}  // namespace vz
