#pragma once
// The sfnt formats: bitmap-only OpenType (OTB) and pixel TrueType written
// from the font model, OTB read through FreeType, and telling the sfnt
// flavours apart by their table directory.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "formats/format_registry.h"

namespace vz {

Result<Bytes> WriteOtb(const BitmapFont& font);
Result<Bytes> WriteTtf(const BitmapFont& font);
// What an OTB or TTF cannot hold of `font` (glyphs beyond the count, glyphs
// no character reaches), one line each.
std::vector<std::string> SfntFontLosses(const BitmapFont& font);

// Every glyph of the OTB's strike nearest the font's own size, with its
// characters, names and style; `path` names the file in messages.
Result<BitmapFont> ParseOtb(std::span<const uint8_t> bytes, const std::string& path);
Result<BitmapFont> ReadOtbFont(const std::string& path);

// "otb" for an sfnt that holds bitmap strikes and no outlines, "ttf" for one
// with outlines (TrueType, CFF or a collection); nullopt for anything else.
// `head` is the file's start: the table directory must be in it.
std::optional<std::string> SfntKind(std::span<const uint8_t> head);

}  // namespace vz
