/*
 * Moves the X11 properties that match BitmapFont fields into those fields and rebuilds the
 * property list from them, both driven by kFields, whose entries each point at a string member or
 * an int32 member. TakeXProperties records in font.source.propertyOrder, in source order, a field
 * name for each absorbed property and an empty string for each one kept in font.properties.
 * XPropertiesOf replays that order, putting field values and kept properties back in their places,
 * then appends what the order does not place. A name lookup is a linear scan of kFields.
 */
#include "formats/x11_properties.h"

#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>

namespace vz {
namespace {

// Each kFields entry sets either `text` or `number`; ValueOf reads `number` whenever `text` is
// null.
struct FieldProperty {
  const char* name;
  std::string BitmapFont::*text;  // null for a number
  int32_t BitmapFont::*number;
  bool (*known)(const BitmapFont&);  // written when the source did not list it
};

bool Always(const BitmapFont&) {
  return true;
}

// In the order XLFD names them, the order written for a font without one of its own.
const FieldProperty kFields[] = {
    {"FOUNDRY", &BitmapFont::foundry, nullptr,
     [](const BitmapFont& f) { return !f.foundry.empty(); }},
    {"FAMILY_NAME", &BitmapFont::family, nullptr,
     [](const BitmapFont& f) { return !f.family.empty(); }},
    {"WEIGHT_NAME", &BitmapFont::weight, nullptr,
     [](const BitmapFont& f) { return !f.weight.empty(); }},
    {"SLANT", &BitmapFont::slant, nullptr, [](const BitmapFont& f) { return !f.slant.empty(); }},
    {"SETWIDTH_NAME", &BitmapFont::setWidth, nullptr,
     [](const BitmapFont& f) { return !f.setWidth.empty(); }},
    {"PIXEL_SIZE", nullptr, &BitmapFont::pixelSize,
     [](const BitmapFont& f) { return f.pixelSize > 0; }},
    {"POINT_SIZE", nullptr, &BitmapFont::pointSize,
     [](const BitmapFont& f) { return f.pointSize > 0; }},
    {"RESOLUTION_X", nullptr, &BitmapFont::resolutionX,
     [](const BitmapFont& f) { return f.resolutionX > 0; }},
    {"RESOLUTION_Y", nullptr, &BitmapFont::resolutionY,
     [](const BitmapFont& f) { return f.resolutionY > 0; }},
    {"SPACING", &BitmapFont::spacing, nullptr,
     [](const BitmapFont& f) { return !f.spacing.empty(); }},
    {"CHARSET_REGISTRY", &BitmapFont::charsetRegistry, nullptr,
     [](const BitmapFont& f) { return !f.charsetRegistry.empty(); }},
    {"CHARSET_ENCODING", &BitmapFont::charsetEncoding, nullptr,
     [](const BitmapFont& f) { return !f.charsetEncoding.empty(); }},
    {"COPYRIGHT", &BitmapFont::copyright, nullptr,
     [](const BitmapFont& f) { return !f.copyright.empty(); }},
    {"DEFAULT_CHAR", nullptr, &BitmapFont::defaultChar,
     [](const BitmapFont& f) { return f.defaultChar >= 0; }},
    {"FONT_ASCENT", nullptr, &BitmapFont::ascent, Always},
    {"FONT_DESCENT", nullptr, &BitmapFont::descent, Always},
};
// Sizes the taken and written flag arrays, which are indexed by position in kFields.
constexpr size_t kFieldCount = sizeof kFields / sizeof kFields[0];

const FieldProperty* FieldOf(const std::string& name) {
  for (const FieldProperty& field : kFields) {
    if (name == field.name) return &field;
  }
  return nullptr;
}

FontProperty ValueOf(const BitmapFont& font, const FieldProperty& field) {
  if (field.text != nullptr) return {field.name, font.*field.text, true};
  // Numbers go out in decimal with isString false, the form FieldNumber reads back.
  return {field.name, std::to_string(font.*field.number), false};
}

}  // namespace

bool IsFieldProperty(const std::string& name) {
  return FieldOf(name) != nullptr;
}

std::optional<int32_t> FieldNumber(const FontProperty& property) {
  if (property.isString) return std::nullopt;
  int32_t value = 0;
  const char* end = property.value.data() + property.value.size();
  // The whole value must parse as an int32: "-12" gives -12, while "12px", " 12" and "99999999999"
  // give nullopt.
  const auto [at, error] = std::from_chars(property.value.data(), end, value);
  if (error != std::errc() || at != end) return std::nullopt;
  return value;
}

void TakeXProperties(std::vector<FontProperty> properties, BitmapFont& font) {
  bool taken[kFieldCount] = {};
  font.source.propertyOrder.reserve(font.source.propertyOrder.size() + properties.size());
  for (FontProperty& property : properties) {
    const FieldProperty* field = FieldOf(property.name);
    const size_t index = field != nullptr ? static_cast<size_t>(field - kFields) : 0;
    bool kept = false;
    // Only the first occurrence of a field's name, and only with the field's kind, is absorbed: a
    // second FAMILY_NAME, or a numeric one, stays in font.properties.
    if (field != nullptr && !taken[index] && property.isString == (field->text != nullptr)) {
      if (field->text != nullptr) {
        font.*field->text = property.value;
        kept = true;
      } else if (const std::optional<int32_t> value = FieldNumber(property)) {
        font.*field->number = *value;
        kept = true;
      }
    }
    if (kept) {
      taken[index] = true;
      font.source.propertyOrder.push_back(property.name);
    } else {
      // The empty name marks where the next kept property came, so both kinds keep their source
      // sequence.
      font.source.propertyOrder.emplace_back();
      font.properties.push_back(std::move(property));
    }
  }
}

std::vector<FontProperty> XPropertiesOf(const BitmapFont& font) {
  std::vector<FontProperty> out;
  out.reserve(font.properties.size() + kFieldCount);
  bool written[kFieldCount] = {};
  size_t next = 0;
  for (const std::string& name : font.source.propertyOrder) {
    if (name.empty()) {
      // Each empty entry takes the next kept property; empty entries beyond font.properties are
      // ignored.
      if (next < font.properties.size()) out.push_back(font.properties[next++]);
      continue;
    }
    const FieldProperty* field = FieldOf(name);
    // Unknown and repeated field names are skipped, so each field is written once, at its first
    // place.
    if (field == nullptr) continue;
    const size_t index = static_cast<size_t>(field - kFields);
    if (written[index]) continue;
    written[index] = true;
    out.push_back(ValueOf(font, *field));
  }
  // A font edited or made elsewhere: what the order does not place goes last.
  while (next < font.properties.size()) out.push_back(font.properties[next++]);
  // A BDF that does not list its metrics has them from its SIZE and
  // FONTBOUNDINGBOX lines: written back, it keeps the properties it had (the
  // BDF writer lists one the font has changed since).
  const auto fromLines = [&](const char* name) {
    // Only BDF sources leave these out; for any other format, every known missing field is
    // appended.
    if (font.source.format != "bdf") return false;
    for (const char* metric : {"PIXEL_SIZE", "POINT_SIZE", "RESOLUTION_X", "RESOLUTION_Y",
                               "FONT_ASCENT", "FONT_DESCENT"}) {
      if (std::string_view(name) == metric) return true;
    }
    return false;
  };
  // Missing fields follow in kFields order: FONT_ASCENT absent from a BDF font's order is left
  // out, while for a font read as otb it is appended.
  for (size_t i = 0; i < kFieldCount; ++i) {
    if (!written[i] && kFields[i].known(font) && !fromLines(kFields[i].name))
      out.push_back(ValueOf(font, kFields[i]));
  }
  return out;
}

}  // namespace vz
