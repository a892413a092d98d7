#include "editor/font_import.h"

#include <algorithm>
#include <array>

namespace vz {

namespace {

int32_t LeftOverhang(const Font& font) {
  std::array<AbcWidth, 256> widths{};
  if (!font.AbcWidths(0, 255, widths.data())) return 0;  // no widths: 0 for every A
  int32_t overhang = 0;
  for (const AbcWidth& abc : widths) overhang = std::min(overhang, abc.a);
  return overhang;
}

}  // namespace

Result<std::unique_ptr<Font>> CreateImportFont(FontEngine* engine, const FontRequest& request) {
  std::unique_ptr<Font> font = engine != nullptr ? engine->CreateFont(request) : nullptr;
  if (font == nullptr) {
    return Fail("Unable to create the font\r" + request.face + " " +
                std::to_string(request.pointSize) + "pt");
  }
  return font;
}

std::string ImportTitle(const FontRequest& request) {
  std::string title =
      "VUZeviv - imported " + request.face + " " + std::to_string(request.pointSize) + "pt";
  if (!request.bold && !request.italic && !request.underline && !request.strikeout) {
    title += " regular";
  }
  if (request.bold) title += " bold";
  if (request.italic) title += " italic";
  if (request.underline) title += " underline";
  if (request.strikeout) title += " strikeout";
  return title;
}

void ImportInstalledFont(GlyphEditor& editor, FontDocument& document, const Font& font) {
  GxSelectFont(&font);
  editor.DrawFontGlyphs(LeftOverhang(font));
  editor.RestorePreviewSurroundings();
  editor.MakeCurrent(65);
  document.FontFileName.clear();
  document.Model.SetRange(256);
  document.FontModified = false;
  document.BackupPending = false;
  editor.ClearUndoHistory();
  editor.UpdateCharSizeItems();
}

}  // namespace vz
