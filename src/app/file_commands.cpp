// The File menu: Open, Reopen, Save, Save As, Status and Exit (New lives with
// the editor, Import with the font import).
#include "app/file_commands.h"

#include <filesystem>
#include <optional>
#include <string>

#include "app/form1.h"
#include "formats/font_formats.h"
#include "model/whole_file.h"
#include "settings/recent_files.h"

namespace vz {

namespace {

constexpr const char* kModifiedContinue = "Font has been modified. Continue anyway?";
constexpr const char* kModifiedExit = "Font has been modified. Exit?";
constexpr const char* kZvkFilter = "Font files (*.zvk)|*.zvk|All files (*.*)|*.*";
// Open reads the other formats too; they are told apart by content.
constexpr const char* kOpenFilter =
    "Fonts (*.zvk *.bdf *.pcf *.pcf.gz *.fnt *.fon *.psf *.psfu *.psf.gz *.png)|"
    "*.zvk;*.bdf;*.pcf;*.pcf.gz;*.fnt;*.fon;*.psf;*.psfu;*.psf.gz;*.png|"
    "VUZeviv fonts (*.zvk)|*.zvk|BDF fonts (*.bdf)|*.bdf|PCF fonts (*.pcf *.pcf.gz)|*.pcf;*.pcf.gz|"
    "Windows fonts (*.fnt *.fon)|*.fnt;*.fon|PSF console fonts (*.psf *.psfu *.psf.gz)|"
    "*.psf;*.psfu;*.psf.gz|PNG glyph sheets (*.png)|*.png|All files (*.*)|*.*";

// File dialogs are prepared afresh on every use.
void PrepareFileDialog(FileDialogOptions& dialog, const std::string& fileName,
                       bool overwritePrompt, bool pathMustExist) {
  dialog.filter = kZvkFilter;
  dialog.defaultExt = "zvk";
  dialog.initialDir = ".";
  dialog.fileName = fileName;
  dialog.overwritePrompt = overwritePrompt;
  dialog.hideReadOnly = true;
  dialog.pathMustExist = pathMustExist;
}

bool UserSaysNo(TForm1& form, const char* question) {
  return form.ui().MessageBox(MessageKind::Confirm, question) == MessageAnswer::No;
}

// The reader's text for a refused file; it names the file and the cause.
std::string RefusalText(const ReadOutcome& outcome, const std::string& path) {
  if (!outcome.message.empty()) return outcome.message;
  if (outcome.result == ReadResult::DoesNotFit) {
    return "The font file\r" + path +
           "\rcannot be loaded because it contains glyphs that are wider or taller than the "
           "current edit grid size.";
  }
  return "Unable to load font file\r" + path;
}

// Replaces `path` with `bytes` in one step; failures are ignored like a failed copy.
void WriteBackup(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::string ignored;
  ReplaceWholeFile(path, bytes, ignored);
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

void OpenChosenFontFile(TForm1& form) {
  if (DetectForeignFormat(form.FontFileName)) {
    OpenForeignFontFile(form);
    return;
  }
  form.ui().SetCursor(CursorShape::Hourglass);
  const ReadOutcome outcome = ReadFontFile(form.FontFileName, form.Geo.GridColumns,
                                           form.Geo.GridRows, form.Model, form.LastFile);
  form.ui().SetCursor(CursorShape::Default);
  if (outcome.result != ReadResult::Loaded) {
    form.ui().MessageBox(MessageKind::Error, RefusalText(outcome, form.FontFileName));
    form.FontFileName = form.PreviousFileName;
    return;
  }

  form.CurrentGlyph = 65;
  form.ShowGlyph(65);
  form.FontModified = false;
  form.BackupPending = true;
  form.Document().properties = form.LastFile.Properties.value_or(FontProperties{});
  form.Document().propertiesInFile = form.LastFile.Properties.has_value();
  form.SetCaption("VUZeviv - " + FileNameOnly(form.FontFileName));
  form.ClearUndoHistory();

  if (!form.ReopenInProgress) {
    if (!SameFileNameIgnoringCase(form.FontFileName, form.PreviousFileName)) {
      form.AddRecentFile(form.PreviousFileName);
    }
    // An entry moving up into the slot just emptied is not compared again.
    for (int slot = 1; slot <= 5; ++slot) {
      if (SameFileNameIgnoringCase(form.RecentFiles[slot - 1], form.FontFileName)) {
        form.RemoveRecentFile(slot);
      }
    }
  }

  form.UpdateCharSizeItems();
  form.Save1.Enabled = true;
  form.SaveAs1.Enabled = true;
  form.Status1.Enabled = true;
  form.Next1.Enabled = true;
  form.Prev1.Enabled = true;
  form.N256CharacterFont1.Checked = form.Model.FontCharCount == 256;
}

bool SaveFontFile(TForm1& form) {
  form.CommitGlyph(form.CurrentGlyph);
  form.ui().SetCursor(CursorShape::Hourglass);

  // The backup holds the file as it was opened. It is taken now but put in
  // place only once the new file is written, so a failed save leaves both the
  // file and an older backup untouched. A file already named like its backup
  // gets none: the copy would replace what was just saved.
  std::optional<std::vector<uint8_t>> opened;
  const std::string backupName = BackupFileName(form.FontFileName);
  const bool makeBackup = form.BackupPending && backupName != form.FontFileName;
  if (makeBackup) opened = ReadWholeFile(form.FontFileName);

  const WriteOutcome written = WriteFontFile(form.FontFileName, form.Model, form.LastFile,
                                            form.Document().PropertiesToSave());
  form.ui().SetCursor(CursorShape::Default);
  if (!written.ok) {
    form.ui().MessageBox(MessageKind::Error, written.message);
    return false;
  }
  if (opened) WriteBackup(backupName, *opened);
  form.Document().propertiesInFile = form.LastFile.Properties.has_value();
  form.BackupPending = false;
  form.FontModified = false;
  return true;
}

void TForm1::Open1Click() {
  if (FontModified && UserSaysNo(*this, kModifiedContinue)) {
    ReopenInProgress = false;  // tells ReopenRecentFile nothing was opened
    return;
  }
  if (!ReopenInProgress) {
    // A missing file is left to the reader to report.
    PrepareFileDialog(OpenDialog1, "", false, false);
    OpenDialog1.filter = kOpenFilter;
    std::optional<std::string> chosen = ui().RunOpenDialog(OpenDialog1);
    if (!chosen) return;
    PreviousFileName = FontFileName;
    FontFileName = *chosen;
  }
  OpenChosenFontFile(*this);
}

void TForm1::ReopenRecentFile(int n) {
  if (n < 1 || n > 5) return;
  PreviousFileName = FontFileName;
  FontFileName = RecentFiles[n - 1];
  ReopenInProgress = true;
  Open1Click();
  // An empty name cannot tell: a font of another format opens untitled.
  const bool declined = !ReopenInProgress;
  ReopenInProgress = false;
  if (declined) {
    FontFileName = PreviousFileName;
    return;
  }
  // Whether it opened or failed, the entry leaves the list and the file still
  // being edited goes to the top.
  RemoveRecentFile(n);
  AddRecentFile(PreviousFileName);
}

void TForm1::RecentFile1Click() { ReopenRecentFile(1); }
void TForm1::RecentFile2Click() { ReopenRecentFile(2); }
void TForm1::RecentFile3Click() { ReopenRecentFile(3); }
void TForm1::RecentFile4Click() { ReopenRecentFile(4); }
void TForm1::RecentFile5Click() { ReopenRecentFile(5); }

void TForm1::Save1Click() {
  // A font opened from another format has no ZVK file yet.
  if (FontFileName.empty()) {
    SaveAs1Click();
    return;
  }
  SaveFontFile(*this);
}

void TForm1::SaveAs1Click() {
  PrepareFileDialog(SaveDialog1, FileNameOnly(FontFileName), true, true);
  std::optional<std::string> chosen = ui().RunSaveDialog(SaveDialog1);
  if (!chosen) return;

  const std::string oldName = FontFileName;
  const bool oldBackupPending = BackupPending;
  FontFileName = *chosen;
  BackupPending = false;  // no backup of a file that Save As replaces
  if (!SaveFontFile(*this)) {
    // Nothing was written: the font still belongs to the file it came from.
    FontFileName = oldName;
    BackupPending = oldBackupPending;
    return;
  }
  SetCaption("VUZeviv - " + FileNameOnly(FontFileName));
  Save1.Enabled = true;
  Status1.Enabled = true;
}

void TForm1::Status1Click() {
  ui().MessageBox(MessageKind::Info, StatusText(FontFileName, LastFile));
}

void TForm1::Exit1Click() {
  if (FontModified && UserSaysNo(*this, kModifiedExit)) return;
  AddRecentFile(FontFileName);
  Terminated = true;
  ui().Terminate();
}

}  // namespace vz
