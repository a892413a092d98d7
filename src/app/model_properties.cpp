// File > Properties of a font of another format: every property its model
// holds, the line metrics, names and style as fields, the rest as a list.
#include <algorithm>
#include <optional>
#include <string>

#include "app/form1.h"
#include "app/property_lines.h"

namespace vz {

namespace {

// Copies the font's editable fields into the dialog's sheet, with the other properties made into
// text lines. The sheet shown and the sheet returned can then be compared whole.
FontPropertiesSheet SheetOf(const BitmapFont& font) {
  FontPropertiesSheet sheet;
  sheet.ascent = font.ascent;
  sheet.descent = font.descent;
  sheet.pixelSize = font.pixelSize;
  sheet.pointSize = font.pointSize;
  sheet.resolutionX = font.resolutionX;
  sheet.resolutionY = font.resolutionY;
  sheet.family = font.family;
  sheet.foundry = font.foundry;
  sheet.weight = font.weight;
  sheet.slant = font.slant;
  sheet.setWidth = font.setWidth;
  sheet.spacing = font.spacing;
  sheet.copyright = font.copyright;
  sheet.defaultChar = font.defaultChar;
  sheet.otherProperties = PropertyLines(font.properties);
  return sheet;
}

// Sizes far beyond any bitmap font; a number past them is a typing slip.
constexpr int32_t kMaxSize = 100000;

// What is wrong with the sheet's fields, empty when nothing.
std::string SheetFault(const FontPropertiesSheet& sheet) {
  struct Number {
    const char* what;
    int32_t value;
    int32_t low;
    int32_t high;
  };
  // Checked in this order, so the first number out of range gives the message; a descent of -1
  // gives "The descent must be from 0 to …". The default character alone may be -1.
  const Number numbers[] = {
      {"ascent", sheet.ascent, 0, kMaxBitmapSide},
      {"descent", sheet.descent, 0, kMaxBitmapSide},
      {"pixel size", sheet.pixelSize, 0, kMaxSize},
      {"point size", sheet.pointSize, 0, kMaxSize * 10},
      {"horizontal resolution", sheet.resolutionX, 0, kMaxSize},
      {"vertical resolution", sheet.resolutionY, 0, kMaxSize},
      {"default character", sheet.defaultChar, -1, INT32_MAX},
  };
  for (const Number& n : numbers) {
    if (n.value < n.low || n.value > n.high) {
      return std::string("The ") + n.what + " must be from " + std::to_string(n.low) + " to " +
             std::to_string(n.high) + ".";
    }
  }
  struct Text {
    const char* what;
    const std::string& value;
  };
  const Text texts[] = {{"family name", sheet.family}, {"foundry", sheet.foundry},
                        {"weight", sheet.weight},      {"slant", sheet.slant},
                        {"set width", sheet.setWidth}, {"spacing", sheet.spacing},
                        {"copyright", sheet.copyright}};
  for (const Text& t : texts) {
    // The cast makes bytes of 0x80 and above count as large, so UTF-8 text passes, while any byte
    // below 0x20, such as a tab or a line break, is refused.
    const bool control = std::any_of(t.value.begin(), t.value.end(),
                                     [](char c) { return static_cast<unsigned char>(c) < 0x20; });
    if (control || t.value.size() > 1024) {
      return std::string("The ") + t.what +
             " must be one line of at most 1024 bytes without control characters.";
    }
  }
  // Checked only after the general text test, and case matters: "p" is refused.
  if (!sheet.spacing.empty() && sheet.spacing != "P" && sheet.spacing != "M" &&
      sheet.spacing != "C") {
    return "The spacing must be P (proportional), M (monospaced), C (character cell) or empty.";
  }
  return {};
}

}  // namespace

// Changes to the font come only after every check that can refuse the sheet. The descent change
// comes first and is the last one that can still fail.
void TForm1::EditModelProperties() {
  // The glyph being edited goes into the font before any of the font's fields are read or changed.
  editor_.CommitGlyph(editor_.CurrentGlyph());
  const FontPropertiesSheet shown = SheetOf(document_.model->font);
  const std::optional<FontPropertiesSheet> chosen = ui_.RunFontPropertiesDialog(shown);
  // Cancel, or a sheet returned exactly as shown, ends here before any check.
  if (!chosen || *chosen == shown) return;
  if (const std::string fault = SheetFault(*chosen); !fault.empty()) {
    ShowError(fault);
    return;
  }
  // Only the other-properties text is parsed. On a parse error the message is shown and nothing
  // changes.
  Result<std::vector<FontProperty>> others = ParsePropertyLines(chosen->otherProperties);
  if (!others) {
    ShowError(others.message());
    return;
  }
  // A list typed differently but saying the same changes nothing.
  FontPropertiesSheet typed = *chosen;
  // The parsed list is written back in the same way the shown sheet was made, so two texts that
  // parse to the same list compare equal.
  typed.otherProperties = PropertyLines(*others);
  if (typed == shown) return;
  // The descent can move the row every glyph's cell starts at.
  if (!editor_.SetFontDescent(chosen->descent)) {
    ShowError("With a descent of " + std::to_string(chosen->descent) +
              " some glyph's cell is taller than the current edit grid size.");
    return;
  }
  BitmapFont& font = document_.model->font;
  font.ascent = chosen->ascent;
  font.pixelSize = chosen->pixelSize;
  font.pointSize = chosen->pointSize;
  font.resolutionX = chosen->resolutionX;
  font.resolutionY = chosen->resolutionY;
  font.family = chosen->family;
  font.foundry = chosen->foundry;
  font.weight = chosen->weight;
  font.slant = chosen->slant;
  font.setWidth = chosen->setWidth;
  font.spacing = chosen->spacing;
  font.copyright = chosen->copyright;
  font.defaultChar = chosen->defaultChar;
  // The parsed list replaces the old properties whole, and only then is the font marked modified.
  font.properties = std::move(*others);
  document_.FontModified = true;
}

}  // namespace vz
