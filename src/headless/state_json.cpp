/*
 * Builds, by hand, the one-line JSON that the driver's state command prints, from the form's
 * document, editor layout, undo history, panels and menu items. Each value is first rendered as
 * JSON text and paired with its key. Object joins the pairs in the order given, so the output's
 * keys follow the order of AllFields. EditorStateJson builds the full list on every call and then
 * prints all of it or picks the requested keys, looking up a single menu item for "Items.NAME".
 * Every caption, name and path passes through JsonString.
 */
#include "headless/state_json.h"

#include <cstdio>
#include <optional>
#include <utility>

#include "app/form1.h"
#include "headless/printable_text.h"
#include "headless/script_line.h"
#include "model/cp1252.h"

namespace vz {

namespace {

std::string Bool(bool value) {
  return value ? "true" : "false";
}
std::string Number(long long value) {
  return std::to_string(value);
}

// Values go in as they are, so callers pass ready JSON text (a number, a bool, a quoted string, a
// nested object); only the keys are quoted here.
std::string Object(const std::vector<std::pair<std::string, std::string>>& fields) {
  std::string json = "{";
  for (size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) json += ",";
    json += JsonString(fields[i].first) + ":" + fields[i].second;
  }
  return json + "}";
}

std::string PanelJson(const Panel& panel) {
  return Object({{"Caption", JsonString(panel.Caption)},
                 {"Visible", Bool(panel.Visible)},
                 {"Left", Number(panel.Left)},
                 {"Top", Number(panel.Top)},
                 {"Width", Number(panel.Width)},
                 {"Height", Number(panel.Height)}});
}

std::string ItemJson(const MenuItem& item) {
  return Object({{"Caption", JsonString(item.Caption)},
                 {"Shortcut", JsonString(item.Shortcut.Text())},
                 {"Enabled", Bool(item.Enabled)},
                 {"Checked", Bool(item.Checked)},
                 {"Visible", Bool(item.Visible)}});
}

std::string ItemsJson(TForm1& form) {
  std::vector<std::pair<std::string, std::string>> items;
  // Each item is keyed by its Name, in the order AllItems gives.
  for (MenuItem* item : form.AllItems()) items.emplace_back(item->Name, ItemJson(*item));
  return Object(items);
}

// The current glyph's character and metrics: from the model in a font of
// another format; in a ZVK font its Windows-1252 character, its record's width
// as the advance, on the baseline the properties give.
struct GlyphFacts {
  std::string codePoint;  // "U+0416", empty when the glyph has no character
  // The model's glyph count in a font of another format, FontCharCount in a ZVK font.
  int64_t glyphCount = 0;
  int64_t advance = 0, leftBearing = 0, verticalOffset = 0, width = 0, height = 0;
  std::string name;
};

// When the editor gives a model glyph for the current code, every fact comes from that glyph and
// the glyph count from the model; otherwise they come from the ZVK record and the document's
// properties.
GlyphFacts CurrentGlyphFacts(TForm1& form) {
  GlyphFacts facts;
  const FontDocument& document = form.Document();
  const int32_t code = form.Editor().CurrentGlyph();
  char text[16];
  if (const std::optional<Glyph> glyph = form.Editor().ModelGlyphNow(code)) {
    facts.glyphCount = static_cast<int64_t>(document.model->font.glyphs.size());
    if (!glyph->codePoints.empty()) {
      // Only the main code point is shown, with at least four uppercase hex digits: 0x416 gives
      // "U+0416" and 0x1F600 gives "U+1F600". Sixteen bytes hold "U+", eight digits and the
      // terminator.
      std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(glyph->codePoints.front()));
      facts.codePoint = text;
    }
    facts.advance = glyph->advance;
    facts.leftBearing = glyph->xOffset;
    facts.verticalOffset = glyph->yOffset;
    facts.width = glyph->bitmap.width;
    facts.height = glyph->bitmap.height;
    facts.name = glyph->name;
    return facts;
  }
  // ZVK path: the count is the font's range, 96 or 256.
  facts.glyphCount = document.font.FontCharCount;
  // A code outside a byte gets no code point, and neither do the five unassigned codes: 0x80 gives
  // "U+20AC", while 0x81 leaves the string empty.
  if (code >= 0 && code <= 255) {
    if (const std::optional<char32_t> ch = Cp1252Character(static_cast<uint8_t>(code))) {
      std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(*ch));
      facts.codePoint = text;
    }
  }
  // The record's width serves as both advance and bitmap width; the left bearing stays 0 and the
  // name stays empty.
  const GlyphRecord record = form.Editor().GlyphNow(code);
  facts.advance = record.width;
  // The glyph's bottom row sits on the cell's bottom, `baseline` rows below the baseline, so a
  // baseline of 3 gives an offset of -3.
  facts.verticalOffset = -document.properties.baseline;
  facts.width = record.width;
  facts.height = record.height;
  return facts;
}

std::string GlyphFactsJson(const GlyphFacts& facts) {
  return Object({{"Advance", Number(facts.advance)},
                 {"LeftBearing", Number(facts.leftBearing)},
                 {"VerticalOffset", Number(facts.verticalOffset)},
                 {"Width", Number(facts.width)},
                 {"Height", Number(facts.height)},
                 {"Name", JsonString(facts.name)}});
}

std::vector<std::pair<std::string, std::string>> AllFields(TForm1& form, CursorShape cursor) {
  const GlyphFacts facts = CurrentGlyphFacts(form);
  const Geometry& g = form.Editor().Layout();
  std::string recent = "[";
  for (size_t i = 0; i < form.RecentFiles().size(); ++i) {
    if (i > 0) recent += ",";
    recent += JsonString(form.RecentFiles()[i]);
  }
  recent += "]";
  // Format reads "zvk" when the document has no model.
  return {
      {"CurrentGlyph", Number(form.Editor().CurrentGlyph())},
      {"FontCharCount", Number(form.Document().font.FontCharCount)},
      {"FirstChar", Number(form.Document().font.FirstChar)},
      {"LastChar", Number(form.Document().font.LastChar)},
      {"GlyphCount", Number(facts.glyphCount)},
      {"CodePoint", JsonString(facts.codePoint)},
      {"GlyphMetrics", GlyphFactsJson(facts)},
      {"Format", JsonString(form.Document().model ? form.Document().model->format : "zvk")},
      {"FontModified", Bool(form.Document().FontModified)},
      {"BackupPending", Bool(form.Document().BackupPending)},
      {"FontFileName", JsonString(form.Document().FontFileName)},
      {"Caption", JsonString(form.Caption)},
      {"ScreenWidth", Number(g.ScreenWidth)},
      {"ScreenHeight", Number(g.ScreenHeight)},
      {"CellSize", Number(g.CellSize)},
      {"GridColumns", Number(g.GridColumns)},
      {"GridRows", Number(g.GridRows)},
      {"GridLeft", Number(g.GridLeft)},
      {"GridTop", Number(g.GridTop)},
      {"GridRight", Number(g.GridRight)},
      {"GridBottom", Number(g.GridBottom)},
      {"PreviewLeft", Number(g.PreviewLeft)},
      {"PreviewTop", Number(g.PreviewTop)},
      {"PreviewRight", Number(g.PreviewRight)},
      {"PreviewBottom", Number(g.PreviewBottom)},
      {"NormalGridColumns", Number(g.NormalGridColumns)},
      {"NormalGridRows", Number(g.NormalGridRows)},
      {"UndoPosition", Number(form.Editor().UndoHistory().Position())},
      {"UndoCapacity", Number(form.Editor().UndoHistory().Capacity())},
      {"RedoLimit", Number(form.Editor().UndoHistory().RedoLimit())},
      {"DragActive", Bool(form.Editor().DragActive())},
      {"RecentFiles", recent},
      {"Panel1", PanelJson(form.Panel1)},
      {"Panel2", PanelJson(form.Panel2)},
      {"Cursor", JsonString(cursor == CursorShape::Hourglass ? "hourglass" : "default")},
      {"FileSizeBytes", Number(form.Document().lastFile.FileSizeBytes)},
      {"FileCellWidthBytes", Number(form.Document().lastFile.FileCellWidthBytes)},
      {"FileCellHeight", Number(form.Document().lastFile.FileCellHeight)},
      {"FileCharCount", Number(form.Document().lastFile.FileCharCount)},
      {"Baseline", Number(form.Document().properties.baseline)},
      {"Family", JsonString(form.Document().properties.family)},
      {"Items", ItemsJson(form)},
  };
}

}  // namespace

std::string JsonString(const std::string& text) {
  std::string json = "\"";
  // Utf8Escaped runs first, so only its output is escaped here, and bytes of 0x80 and above pass
  // through unchanged.
  for (const char c : Utf8Escaped(text)) {
    switch (c) {
      case '"':
        json += "\\\"";
        break;
      case '\\':
        json += "\\\\";
        break;
      case '\r':
        json += "\\r";
        break;
      case '\n':
        json += "\\n";
        break;
      case '\t':
        json += "\\t";
        break;
      default:
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {  // DEL too: no control on a line
          char escaped[8];
          std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned char>(c));
          json += escaped;
        } else {
          json += c;
        }
    }
  }
  return json + "\"";
}

// The full field list, menu items included, is built even when only one key is asked for.
std::string EditorStateJson(TForm1& form, CursorShape cursor,
                            const std::vector<std::string>& keys) {
  std::vector<std::pair<std::string, std::string>> fields = AllFields(form, cursor);
  // With no keys, the whole state is printed.
  if (keys.empty()) return Object(fields);
  std::vector<std::pair<std::string, std::string>> chosen;
  for (const std::string& key : keys) {
    bool found = false;
    // Each requested key is looked up separately, so a key asked for twice appears twice, and the
    // order of `keys` sets the output order.
    for (const auto& field : fields) {
      if (field.first == key) {
        chosen.push_back(field);
        found = true;
        break;
      }
    }
    // The prefix is tried only when no plain field matched, and substr(6) drops "Items.":
    // "Items.FileOpen" picks the item named FileOpen under that same key, while a bare "Items"
    // matches the whole menu object.
    if (!found && key.rfind("Items.", 0) == 0) {
      if (MenuItem* item = form.FindItem(key.substr(6))) {
        chosen.emplace_back(key, ItemJson(*item));
        found = true;
      }
    }
    // One unknown key fails the whole request; no partial object is printed.
    if (!found) throw ScriptError("unknown state key " + EchoedWord(key));
  }
  return Object(chosen);
}

}  // namespace vz
