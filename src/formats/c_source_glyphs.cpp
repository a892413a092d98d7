/*
 * Gathers a font's glyphs into a map keyed by the code a C table indexes them with, and builds the
 * loss lines for glyphs that cannot be placed. GlyphsByCode takes each glyph's code from its
 * encoding, else its first character. It keeps the first glyph of each code, then drops codes that
 * lie `limit` or more past the lowest kept code. Three counters record how many glyphs each kind
 * of loss has and the labels of its first three, and LossLine turns each counter into one line.
 */
#include "formats/c_source_glyphs.h"

#include <cstdio>

#include "formats/c_source_names.h"

namespace vz {
namespace {

// Names a glyph in a loss line by its first character, else its encoding, else its name, else its
// place in the font's glyph list.
std::string Label(const Glyph& glyph, size_t index) {
  char text[32];
  if (!glyph.codePoints.empty()) {
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(glyph.codePoints[0]));
    return text;
  }
  if (glyph.encoding >= 0) return "code " + std::to_string(glyph.encoding);
  return glyph.name.empty() ? "glyph #" + std::to_string(index) : glyph.name;
}

}  // namespace

std::optional<char32_t> MainCharacter(const Glyph& glyph) {
  if (glyph.codePoints.empty()) return std::nullopt;
  return glyph.codePoints[0];
}

std::string LossLine(size_t count, const std::string& what, const std::vector<std::string>& first) {
  std::string line = std::to_string(count) + (count == 1 ? " glyph " : " glyphs ") + what + ":";
  for (size_t i = 0; i < first.size(); ++i) line += (i ? ", " : " ") + first[i];
  if (count > first.size()) line += " ...";
  return line;
}

CodedGlyphs GlyphsByCode(const BitmapFont& font, int maxCode, int limit) {
  CodedGlyphs out;
  struct Count {
    size_t n = 0;
    std::vector<std::string> first;
    void Add(std::string label) {
      // Every glyph is counted, but only the first three labels are kept; LossLine then adds "
      // ..." when the count exceeds them.
      if (++n <= 3) first.push_back(std::move(label));
    }
  } noCode, beyond, taken;
  std::map<int, const Glyph*> all;
  for (size_t i = 0; i < font.glyphs.size(); ++i) {
    const Glyph& glyph = font.glyphs[i];
    // The encoding wins over the character, so a glyph with both sits at its encoding position.
    const int64_t code = glyph.encoding >= 0         ? glyph.encoding
                         : !glyph.codePoints.empty() ? static_cast<int64_t>(glyph.codePoints[0])
                                                     : -1;
    if (code < 0) {
      noCode.Add(Label(glyph, i));
    } else if (code > maxCode) {
      beyond.Add(Label(glyph, i));
    } else if (!all.emplace(static_cast<int>(code), &glyph).second) {
      taken.Add(Label(glyph, i));
    }
  }
  for (const auto& [code, glyph] : all) {
    // The map's first key is the lowest code. For example, with limit 256 and a first code of 32,
    // code 287 is kept and code 288 is counted as beyond.
    if (code - all.begin()->first >= limit) {
      // The label needs the glyph's index, which comes from its pointer's distance from the start
      // of the font's glyph list.
      beyond.Add(Label(*glyph, static_cast<size_t>(glyph - font.glyphs.data())));
      continue;
    }
    out.byCode.emplace(code, glyph);
  }
  if (noCode.n) out.losses.push_back(LossLine(noCode.n, "without a code", noCode.first));
  if (beyond.n)
    out.losses.push_back(LossLine(beyond.n,
                                  "beyond what the table reaches (codes up to " +
                                      std::to_string(maxCode) + ", at most " +
                                      std::to_string(limit) + " from the first)",
                                  beyond.first));
  if (taken.n)
    out.losses.push_back(LossLine(taken.n, "on a code an earlier glyph has", taken.first));
  return out;
}

}  // namespace vz
