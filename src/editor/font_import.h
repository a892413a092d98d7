#pragma once
// Import of an installed font: each code 0..255 drawn with the font into the
// preview and fitted into its glyph, making a new 256-character document.
#include <memory>
#include <string>

#include "editor/font_document.h"
#include "editor/glyph_editor.h"
#include "model/result.h"
#include "platform/font_engine.h"

namespace vz {

// The font of `request`, or why it cannot be made ("Unable to create the font\r...").
Result<std::unique_ptr<Font>> CreateImportFont(FontEngine* engine, const FontRequest& request);

// The window title after importing `request`: "VUZeviv - imported FACE SIZEpt" and the style.
std::string ImportTitle(const FontRequest& request);

// The properties of a font imported from `font` made for `request`: the
// baseline where the font's descent puts it in the glyphs, the family of the
// face used and the size asked for (points at 96 dpi, and its pixels).
FontProperties ImportedFontProperties(const Font& font, const FontRequest& request);

// Draws `font` into every glyph of the editor's document; the document becomes
// an unmodified 256-character font without a file, with the properties above,
// and glyph 65 is shown. The font stays selected for text: the caller keeps it
// alive until another is.
void ImportInstalledFont(GlyphEditor& editor, FontDocument& document, const Font& font,
                         const FontRequest& request);

}  // namespace vz
