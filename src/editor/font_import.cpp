/*
 * Turns an installed font into a new document. CreateImportFont obtains the font from the engine,
 * or a failure message. ImportTitle and ImportedFontProperties derive the title and properties
 * from the request and the font's metrics. ImportInstalledFont selects the font for drawing, has
 * the editor draw every glyph shifted by the font's left overhang, then resets the document and
 * the undo history.
 */
#include "editor/font_import.h"

#include <algorithm>
#include <array>

#include "platform/font_lookup.h"

namespace vz {

namespace {

int32_t LeftOverhang(const Font& font) {
  std::array<AbcWidth, 256> widths{};
  if (!font.AbcWidths(0, 255, widths.data())) return 0;  // no widths: 0 for every A
  // Starting from 0, the result is never positive: A widths -2, 0 and 1 give -2.
  int32_t overhang = 0;
  for (const AbcWidth& abc : widths) overhang = std::min(overhang, abc.a);
  return overhang;
}

}  // namespace

Result<std::unique_ptr<Font>> CreateImportFont(FontEngine* engine, const FontRequest& request) {
  std::unique_ptr<Font> font = engine != nullptr ? engine->CreateFont(request) : nullptr;
  // A null engine fails the same way as a font the engine cannot make.
  if (font == nullptr) {
    return Fail("Unable to create the font\r" + request.face + " " +
                std::to_string(request.pointSize) + "pt");
  }
  return font;
}

FontRequest UsedRequest(const FontRequest& request, const Font& font) {
  FontRequest used = request;
  // The font's own family replaces the face only when the face asked for is generic and the family
  // is known.
  if (std::string family = font.Family(); !family.empty() && GenericFamily(request.face))
    used.face = std::move(family);
  return used;
}

std::string ImportTitle(const FontRequest& request) {
  std::string title =
      "VUZeviv - imported " + request.face + " " + std::to_string(request.pointSize) + "pt";
  // " regular" appears only with no style flag set. Flags follow in fixed order, so bold and
  // italic give "12pt bold italic".
  if (!request.bold && !request.italic && !request.underline && !request.strikeout) {
    title += " regular";
  }
  if (request.bold) title += " bold";
  if (request.italic) title += " italic";
  if (request.underline) title += " underline";
  if (request.strikeout) title += " strikeout";
  return title;
}

FontProperties ImportedFontProperties(const Font& font, const FontRequest& request) {
  const TextMetric metric = font.Metrics();
  FontProperties properties;
  properties.family = font.Family();
  if (properties.family.empty()) properties.family = request.face;
  // Text is drawn with its line (cell and external leading) ending one row
  // above the preview's bottom row, where every glyph record ends.
  properties.baseline =
      std::clamp(metric.descent + metric.externalLeading + 1, 0, int{kMaxGridSize});
  if (request.pointSize > 0) {
    properties.pointSize = request.pointSize;
    properties.resolution = 96;
    // Adding 36 before dividing by 72 rounds to the nearest pixel: 10pt gives 996 / 72 = 13, and
    // 11pt gives 1092 / 72 = 15.
    properties.pixelSize = (request.pointSize * 96 + 36) / 72;
  }
  return properties;
}

void ImportInstalledFont(GlyphEditor& editor, FontDocument& document, const Font& font,
                         const FontRequest& request) {
  // The font is selected before the glyphs are drawn, because the drawing uses the selected font.
  GxSelectFont(&font);
  editor.DrawFontGlyphs(LeftOverhang(font));
  editor.RestorePreviewSurroundings();
  editor.MakeCurrent(65);
  document.FontFileName.clear();
  document.font.SetRange(256);
  document.properties = ImportedFontProperties(font, request);
  document.propertiesInFile = false;
  document.FontModified = false;
  document.BackupPending = false;
  document.fromOtherFormat = false;
  editor.ClearUndoHistory();
  editor.UpdateCharSizeItems();
}

}  // namespace vz
