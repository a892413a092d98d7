// Fonts of other formats: File > Open of any font the format table reads,
// File > Export to any format it writes (with the report of what the format
// cannot hold), and File > Properties (the family and baseline other formats need).
#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>

#include "app/export_choice.h"
#include "app/file_commands.h"
#include "app/form1.h"
#include "app/texts.h"
#include "formats/format_registry.h"
#include "model/glyph_cell.h"
#include "model/zvk_view.h"
#include "settings/recent_files.h"

namespace vz {

namespace {

// The formats File > Export writes: every format the table writes but our own,
// which Save As writes.
std::vector<const FontFormat*> ExportFormats() {
  std::vector<const FontFormat*> formats;
  for (const FontFormat& format : FontFormats()) {
    if (format.CanWrite() && format.name != "zvk") formats.push_back(&format);
  }
  return formats;
}

// ".bdf, .psf, ... or .png" for a message.
std::string ExtensionList(const std::vector<const FontFormat*>& formats) {
  std::vector<std::string> seen;
  for (const FontFormat* format : formats) {
    const std::string& extension = format->extensions.front();
    if (std::find(seen.begin(), seen.end(), extension) == seen.end()) seen.push_back(extension);
  }
  std::string text;
  for (size_t i = 0; i < seen.size(); ++i)
    text += (i == 0 ? "" : i + 1 == seen.size() ? " or " : ", ") + seen[i];
  return text;
}

// Whether the editor can take the font: a glyph to show, every glyph's cell on the grid.
Status CheckEditable(const BitmapFont& font, const std::string& path, int columns, int rows) {
  if (font.glyphs.empty()) return Fail("The font file\r" + path + "\rholds no glyphs to edit.");
  if (FirstGlyphBeyond(font, FontCellBottom(font), columns, rows)) {
    return Fail("The font file\r" + path +
                "\rcannot be loaded because it contains glyphs that are wider or taller than "
                "the current edit grid size.");
  }
  return {};
}

bool IsCompressedName(const std::string& path) {
  return path.size() > 3 && (path.ends_with(".gz") || path.ends_with(".GZ"));
}

// The tallest glyph of the font's range: the cell a ZVK file would have.
int CellHeight(const FontModel& model) {
  int tallest = 0;
  for (int code = model.FirstChar; code <= model.LastChar; ++code)
    tallest = std::max(tallest, model.GlyphTable[code].height);
  return tallest;
}

}  // namespace

void TForm1::OpenForeignFontFile(const std::string& path, Opening opening) {
  const Geometry& g = editor_.Layout();
  ui().SetCursor(CursorShape::Hourglass);
  std::optional<Result<BitmapFont>> ahead = readAhead_.Take(path);
  Result<BitmapFont> read = ahead ? std::move(*ahead) : ReadFont(path);
  Status fits = read ? CheckEditable(*read, path, g.GridColumns, g.GridRows) : Status{};
  ui().SetCursor(CursorShape::Default);
  if (!read || !fits) {
    ShowError(read ? fits.message() : read.message());
    return;
  }

  // The font is saved back to its file in its own format when we write that
  // format; a font of a format we only read (or a compressed file) is untitled,
  // and Save asks for a name.
  // A PSF1 file goes back as PSF1, the table's own row for writing it.
  const bool psf1 = read->source.format == "psf" && read->source.psfVersion == 1;
  const FontFormat* format = FindFontFormat(psf1 ? "psf1" : read->source.format);
  const bool writable = format != nullptr && format->CanWrite() && !IsCompressedName(path);
  if (opening == Opening::Chosen) {
    AddRecentFile(document_.FontFileName);
    for (int slot = 1; writable && slot <= 5; ++slot) {
      if (SameFileNameIgnoringCase(RecentFiles()[slot - 1], path)) RemoveRecentFile(slot);
    }
  }
  const std::string formatName = format != nullptr ? format->name : read->source.format;
  document_.TakeModelFont(std::move(*read), formatName);
  document_.properties = {};
  document_.propertiesInFile = false;
  document_.lastFile = {};
  document_.FontFileName = writable ? path : std::string();
  document_.FontModified = false;
  document_.BackupPending = writable;
  document_.fromOtherFormat = !writable;
  const std::optional<int32_t> first = document_.CodeOfCharacter('A');
  editor_.MakeCurrent(first.value_or(0));
  editor_.ClearUndoHistory();
  SetCaption(writable ? texts::FileTitle(FileNameOnly(path))
                      : "VUZeviv - opened " + FileNameOnly(path));
  editor_.UpdateNavigationItems();
  editor_.UpdateCharSizeItems();
  N256CharacterFont1.Checked = false;
}

BitmapFont TForm1::FontToWrite() {
  editor_.CommitGlyph(editor_.CurrentGlyph());  // the glyph being edited goes out as it stands
  if (!document_.model) return FontFromZvk(document_.font, document_.properties);
  document_.SettleRecords();
  return document_.model->font;
}

bool TForm1::WriteInFormat(const std::string& path, const FontFormat& format,
                           const BitmapFont& font, const std::function<bool()>& beforeReplace) {
  ui().SetCursor(CursorShape::Hourglass);
  std::vector<std::string> losses;
  Status written = WriteFont(path, format, font, false, &losses, beforeReplace);
  ui().SetCursor(CursorShape::Default);
  if (!written && !losses.empty()) {
    // Nothing was written: the format cannot hold all of the font. The user decides.
    if (!AskYesNo(texts::LossQuestion(format.title, losses))) return false;
    ui().SetCursor(CursorShape::Hourglass);
    written = WriteFont(path, format, font, true, nullptr, beforeReplace);
    ui().SetCursor(CursorShape::Default);
  }
  if (!written) {
    ShowError(written.message());
    return false;
  }
  return true;
}

void TForm1::Export1Click() {
  const std::vector<const FontFormat*> formats = ExportFormats();
  ExportDialogOptions& dialog = ExportDialog1;
  dialog.file.filter.clear();
  dialog.formats.clear();
  dialog.extensions.clear();
  for (const FontFormat* format : formats) {
    const std::string extension = format->extensions.front().substr(1);
    if (!dialog.file.filter.empty()) dialog.file.filter += "|";
    dialog.file.filter += format->title + " (*." + extension + ")|*." + extension;
    dialog.formats.push_back(format->name);
    dialog.extensions.push_back(extension);
  }
  dialog.file.defaultExt = dialog.extensions.front();
  dialog.file.initialDir = ".";
  const std::string& name = document_.FontFileName;
  const std::string stem =
      name.empty() ? std::string() : std::filesystem::path(name).stem().string();
  dialog.file.fileName = stem;
  dialog.file.overwritePrompt = true;
  dialog.file.hideReadOnly = true;
  dialog.file.pathMustExist = true;

  const std::optional<ExportChoice> answer = ui().RunExportDialog(dialog);
  if (!answer) return;
  const ExportChoice chosen = ResolveExportChoice(dialog, *answer);
  const FontFormat* format = nullptr;
  if (!chosen.format.empty()) {
    format = FindFontFormat(chosen.format);
  } else if (const FontFormat* byName = FontFormatForPath(chosen.path);
             byName != nullptr &&
             std::find(formats.begin(), formats.end(), byName) != formats.end()) {
    format = byName;
  }
  if (format == nullptr) {
    ShowError("Unable to export the font to\r" + chosen.path +
              "\rThe name does not say which format to write: choose a format or end "
              "the name with " +
              ExtensionList(formats) + ".");
    return;
  }
  WriteInFormat(chosen.path, *format, FontToWrite(), {});
}

void TForm1::Properties1Click() {
  if (document_.model) {
    EditModelProperties();
    return;
  }
  editor_.CommitGlyph(editor_.CurrentGlyph());
  PropertiesDialogOptions options;
  options.family = document_.properties.family;
  options.baseline = document_.properties.baseline;
  options.maxBaseline = CellHeight(document_.font);
  const std::optional<PropertiesChoice> chosen = ui().RunPropertiesDialog(options);
  if (!chosen) return;
  if (chosen->baseline < 0 || chosen->baseline > options.maxBaseline) {
    ShowError("The baseline must be from 0 to " + std::to_string(options.maxBaseline) +
              " rows: the font's cell is " + std::to_string(options.maxBaseline) + " rows tall.");
    return;
  }
  if (chosen->family.size() > 255) {
    ShowError("The family name must be at most 255 bytes long.");
    return;
  }
  if (chosen->family == document_.properties.family &&
      chosen->baseline == document_.properties.baseline) {
    return;
  }
  document_.properties.family = chosen->family;
  document_.properties.baseline = chosen->baseline;
  document_.FontModified = true;
}

}  // namespace vz
