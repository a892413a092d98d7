// The File menu: Open, Reopen, Save, Save As, Status and Exit (New lives with
// the editor, Import with the font import).
#include "app/file_commands.h"

#include <cctype>
#include <filesystem>
#include <optional>
#include <string>

#include "app/form1.h"
#include "app/texts.h"
#include "formats/font_formats.h"
#include "formats/format_registry.h"
#include "model/regular_file.h"
#include "model/whole_file.h"
#include "settings/recent_files.h"

namespace vz {

namespace {

// Open reads every format the format table reads; they are told apart by content.
std::string OpenFilter() {
  std::string all, each;
  for (const FontFormat& format : FontFormats()) {
    if (!format.CanRead()) continue;
    std::string patterns, globs;
    for (const std::string& extension : format.extensions) {
      patterns += (patterns.empty() ? "*" : " *") + extension;
      globs += (globs.empty() ? "*" : ";*") + extension;
    }
    all += (all.empty() ? "" : ";") + globs;
    each += format.title + "s (" + patterns + ")|" + globs + "|";
  }
  std::string allPatterns = all;
  for (char& c : allPatterns)
    if (c == ';') c = ' ';
  return "Fonts (" + allPatterns + ")|" + all + "|" + each + "All files (*.*)|*.*";
}

// File dialogs are prepared afresh on every use.
void PrepareFileDialog(FileDialogOptions& dialog, const std::string& fileName, bool overwritePrompt,
                       bool pathMustExist) {
  dialog.filter = "Font files (*.zvk)|*.zvk|All files (*.*)|*.*";
  dialog.defaultExt = "zvk";
  dialog.initialDir = ".";
  dialog.fileName = fileName;
  dialog.overwritePrompt = overwritePrompt;
  dialog.hideReadOnly = true;
  dialog.pathMustExist = pathMustExist;
}

bool NameHasExtensionOf(const std::string& path, const FontFormat& format) {
  std::string name = path;
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const std::string& extension : format.extensions) {
    if (name.ends_with(extension)) return true;
  }
  return false;
}

// Save As of a font of another format: every format we write, its own first.
void PrepareModelSaveDialog(FileDialogOptions& dialog, const std::string& own) {
  std::vector<const FontFormat*> formats;
  for (const FontFormat& format : FontFormats()) {
    if (!format.CanWrite()) continue;
    if (format.name == own)
      formats.insert(formats.begin(), &format);
    else
      formats.push_back(&format);
  }
  dialog.filter.clear();
  for (const FontFormat* format : formats) {
    const std::string& extension = format->extensions.front();
    dialog.filter += format->title + " (*" + extension + ")|*" + extension + "|";
  }
  dialog.filter += "All files (*.*)|*.*";
  dialog.defaultExt = formats.front()->extensions.front().substr(1);
}

}  // namespace

std::string BackupFileName(const std::string& path) {
  std::filesystem::path name(path);
  name.replace_extension(".bak");
  return name.string();
}

std::string FileNameOnly(const std::string& path) {
  return std::filesystem::path(path).filename().string();
}

void TForm1::OpenFontFile(const std::string& path, Opening opening) {
  if (IsOtherFormatFont(path)) {
    OpenForeignFontFile(path, opening);
    return;
  }
  ui().SetCursor(CursorShape::Hourglass);
  const Geometry& g = editor_.Layout();
  // A ZVK file is read into the table in place (codes outside its range keep
  // their records), but a font of another format has no such table: the file
  // goes into a fresh one, and the font in hand stays whole if it fails.
  FontModel fresh;
  FontModel& target = document_.model ? fresh : document_.font;
  Status read = CheckZvkCandidate(path);
  if (read) read = ReadFontFile(path, g.GridColumns, g.GridRows, target, document_.lastFile);
  ui().SetCursor(CursorShape::Default);
  if (!read) {
    ShowError(read.message());
    return;
  }

  const std::string previous = document_.FontFileName;
  if (document_.model) document_.font = std::move(fresh);
  document_.DropModelFont();
  document_.FontFileName = path;
  editor_.MakeCurrent(65);
  document_.FontModified = false;
  document_.BackupPending = true;
  document_.fromOtherFormat = false;
  document_.properties = document_.lastFile.properties.value_or(FontProperties{});
  document_.propertiesInFile = document_.lastFile.properties.has_value();
  SetCaption(texts::FileTitle(FileNameOnly(path)));
  editor_.ClearUndoHistory();

  if (opening == Opening::Chosen) {
    if (!SameFileNameIgnoringCase(path, previous)) AddRecentFile(previous);
    // An entry moving up into the slot just emptied is not compared again.
    for (int slot = 1; slot <= 5; ++slot) {
      if (SameFileNameIgnoringCase(RecentFiles()[slot - 1], path)) RemoveRecentFile(slot);
    }
  }

  editor_.UpdateNavigationItems();
  editor_.UpdateCharSizeItems();
  N256CharacterFont1.Checked = document_.font.FontCharCount == 256;
}

bool TForm1::SaveFontFile() {
  editor_.CommitGlyph(editor_.CurrentGlyph());
  ui().SetCursor(CursorShape::Hourglass);

  // The backup holds the file as it was opened. It is held open now and
  // copied once the new file is complete beside it, before the new file
  // takes its name: a save that fails to write leaves both the file and an
  // older backup untouched, and a backup that cannot be made (a full disk)
  // is reported before anything is replaced; the user decides whether to
  // save without it. A file already named like its backup gets none: the
  // copy would replace what is being saved.
  const std::string backupName = BackupFileName(document_.FontFileName);
  const bool makeBackup = document_.BackupPending && backupName != document_.FontFileName;
  std::optional<Result<RegularFile>> opened;
  if (makeBackup) opened.emplace(RegularFile::Open(document_.FontFileName, "The font file"));
  bool declined = false;
  const auto backUp = [&]() {
    if (!opened) return true;
    const Status copied =
        opened->ok() ? ReplaceWithCopy(backupName, **opened) : Status(opened->error());
    if (copied) return true;
    ui().SetCursor(CursorShape::Default);
    declined = !AskYesNo(texts::SaveWithoutBackup(backupName, copied.message()));
    ui().SetCursor(CursorShape::Hourglass);
    return !declined;
  };

  if (document_.model) {
    // A font of another format goes back to its file in that format.
    ui().SetCursor(CursorShape::Default);
    const FontFormat* format = FindFontFormat(document_.model->format);
    if (format == nullptr) return false;
    const bool written =
        WriteInFormat(document_.FontFileName, *format, FontToWrite(), backUp) && !declined;
    editor_.ShowGlyph(editor_.CurrentGlyph());  // drawn again from the glyph as stored
    if (!written) return false;
    document_.BackupPending = false;
    document_.FontModified = false;
    return true;
  }
  const Status written = WriteFontFile(document_.FontFileName, document_.font, document_.lastFile,
                                       document_.PropertiesToSave(), backUp);
  ui().SetCursor(CursorShape::Default);
  if (declined) return false;  // nothing was replaced; the font stays modified
  if (!written) {
    ShowError(written.message());
    return false;
  }
  document_.propertiesInFile = document_.lastFile.properties.has_value();
  document_.BackupPending = false;
  document_.FontModified = false;
  return true;
}

void TForm1::Open1Click() {
  if (document_.FontModified && !AskYesNo(texts::kModifiedContinue)) return;
  // A missing file is left to the reader to report.
  PrepareFileDialog(OpenDialog1, "", false, false);
  OpenDialog1.filter = OpenFilter();
  std::optional<std::string> chosen = ui().RunOpenDialog(OpenDialog1);
  if (!chosen) return;
  OpenFontFile(*chosen, Opening::Chosen);
}

void TForm1::ReopenRecentFile(int n) {
  if (n < 1 || n > 5) return;
  if (document_.FontModified && !AskYesNo(texts::kModifiedContinue)) return;
  const std::string previous = document_.FontFileName;
  OpenFontFile(RecentFiles()[n - 1], Opening::Reopened);
  // Whether it opened or failed, the entry leaves the list and the file that
  // was being edited goes to the top.
  RemoveRecentFile(n);
  AddRecentFile(previous);
}

void TForm1::RecentFile1Click() {
  ReopenRecentFile(1);
}
void TForm1::RecentFile2Click() {
  ReopenRecentFile(2);
}
void TForm1::RecentFile3Click() {
  ReopenRecentFile(3);
}
void TForm1::RecentFile4Click() {
  ReopenRecentFile(4);
}
void TForm1::RecentFile5Click() {
  ReopenRecentFile(5);
}

void TForm1::Save1Click() {
  // A font opened from another format has no ZVK file yet.
  if (document_.FontFileName.empty()) {
    SaveAs1Click();
    return;
  }
  SaveFontFile();
}

void TForm1::SaveAs1Click() {
  PrepareFileDialog(SaveDialog1, FileNameOnly(document_.FontFileName), true, true);
  if (document_.model) PrepareModelSaveDialog(SaveDialog1, document_.model->format);
  std::optional<std::string> chosen = ui().RunSaveDialog(SaveDialog1);
  if (!chosen) return;

  std::string oldFormat;
  if (document_.model) {
    // A font of another format is saved in any format we write, chosen by the
    // name; a name its own format takes keeps that format (a PSF1 stays PSF1).
    const FontFormat* format = FontFormatForPath(*chosen);
    if (const FontFormat* own = FindFontFormat(document_.model->format);
        own != nullptr && format != nullptr && NameHasExtensionOf(*chosen, *own))
      format = own;
    if (format == nullptr || !format->CanWrite()) {
      ShowError("Unable to save the font to\r" + *chosen +
                "\rThe name does not say which format to write: end it with the extension "
                "of a format VUZeviv writes.");
      return;
    }
    oldFormat = document_.model->format;
    document_.model->format = format->name;
  }

  const std::string oldName = document_.FontFileName;
  const bool oldBackupPending = document_.BackupPending;
  document_.FontFileName = *chosen;
  document_.BackupPending = false;  // no backup of a file that Save As replaces
  if (!SaveFontFile()) {
    // Nothing was written: the font still belongs to the file it came from.
    document_.FontFileName = oldName;
    document_.BackupPending = oldBackupPending;
    if (document_.model) document_.model->format = oldFormat;
    return;
  }
  document_.fromOtherFormat = false;
  SetCaption(texts::FileTitle(FileNameOnly(document_.FontFileName)));
}

void TForm1::Status1Click() {
  ShowInfo(StatusText(document_.FontFileName, document_.lastFile));
}

void TForm1::Exit1Click() {
  if (document_.FontModified && !AskYesNo(texts::kModifiedExit)) return;
  AddRecentFile(document_.FontFileName);
  Terminated = true;
  ui().Terminate();
}

}  // namespace vz
