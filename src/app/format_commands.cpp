// Fonts of other formats: File > Open of a BDF, PCF, FNT/FON, PSF or PNG
// sheet, File > Export and File > Properties (the family and baseline other
// formats need).
#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>

#include "app/export_choice.h"
#include "app/file_commands.h"
#include "app/form1.h"
#include "formats/font_formats.h"

namespace vz {

namespace {

struct ExportRow {
  const char* word;  // as ExportFormatFromName takes it
  const char* description;
  const char* extension;
};

// The Export dialog's filters in order; the first is the one it starts with.
constexpr ExportRow kExportRows[] = {
    {"bdf", "BDF font (*.bdf)", "bdf"},
    {"psf", "PSF2 console font (*.psf)", "psf"},
    {"psf1", "PSF1 console font, 8 pixels wide at most (*.psf)", "psf"},
    {"otb", "Bitmap-only OpenType font (*.otb)", "otb"},
    {"ttf", "Pixel TrueType font (*.ttf)", "ttf"},
    {"gfx", "C header, GFXfont layout (*.h)", "h"},
    {"c", "C source, plain array (*.c)", "c"},
    {"png", "PNG glyph sheet (*.png)", "png"},
};

std::string Plural(int count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

// What an open from another format left out or cut, or "" when nothing was.
std::string LossText(const ImportedFont& font, const std::string& path) {
  std::string text;
  if (font.withoutCode > 0) {
    text += Plural(font.withoutCode, "glyph", "glyphs") + " of\r" + path + "\r" +
            (font.withoutCode == 1 ? "has" : "have") +
            " no code in this font's character set and " +
            (font.withoutCode == 1 ? "was" : "were") + " left out.";
  }
  if (font.cut > 0) {
    if (!text.empty()) text += "\r";
    if (font.withoutCode == 0) text += path + "\r";
    text += Plural(font.cut, "glyph was", "glyphs were") +
            " cut: ink left of the glyph's origin or beyond 240 pixels was dropped.";
  }
  return text;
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
  Result<ImportedFont> read = ReadForeignFont(path, g.GridColumns, g.GridRows);
  ui().SetCursor(CursorShape::Default);
  if (!read) {
    ShowError(read.message());
    return;
  }

  // Like an import: an untitled font; Save asks for a ZVK name and the
  // original file is never written.
  if (opening == Opening::Chosen) AddRecentFile(document_.FontFileName);
  document_.font = std::move(read->font);
  document_.properties = read->properties;
  document_.propertiesInFile = false;
  document_.FontFileName.clear();
  document_.FontModified = false;
  document_.BackupPending = false;
  document_.fromOtherFormat = true;  // Save asks for a ZVK name, as Save As does
  editor_.MakeCurrent(65);
  editor_.ClearUndoHistory();
  SetCaption("VUZeviv - opened " + FileNameOnly(path));

  editor_.UpdateNavigationItems();
  editor_.UpdateCharSizeItems();
  N256CharacterFont1.Checked = document_.font.FontCharCount == 256;

  const std::string loss = LossText(*read, path);
  if (!loss.empty()) ShowInfo(loss);
}

void TForm1::Export1Click() {
  editor_.CommitGlyph(editor_.CurrentGlyph());  // the glyph being edited goes out as it stands
  ExportDialogOptions& dialog = ExportDialog1;
  dialog.file.filter.clear();
  dialog.formats.clear();
  dialog.extensions.clear();
  for (const ExportRow& row : kExportRows) {
    if (!dialog.file.filter.empty()) dialog.file.filter += "|";
    dialog.file.filter += std::string(row.description) + "|*." + row.extension;
    dialog.formats.push_back(row.word);
    dialog.extensions.push_back(row.extension);
  }
  dialog.file.defaultExt = kExportRows[0].extension;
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
  const std::optional<ExportFormat> format = chosen.format.empty()
                                                 ? ExportFormatFromPath(chosen.path)
                                                 : ExportFormatFromName(chosen.format);
  if (!format) {
    ShowError("Unable to export the font to\r" + chosen.path +
              "\rThe name does not say which format to write: choose a format or end "
              "the name with .bdf, .psf, .otb, .ttf, .h, .c or .png.");
    return;
  }
  ui().SetCursor(CursorShape::Hourglass);
  const Status written = ExportFont(chosen.path, *format, document_.font, document_.properties);
  ui().SetCursor(CursorShape::Default);
  if (!written) ShowError(written.message());
}

void TForm1::Properties1Click() {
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
