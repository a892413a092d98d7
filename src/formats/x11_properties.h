#pragma once
// The X11 font properties (BDF and PCF) that the model keeps in its own
// fields, and the way back: every property in the source's order.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/bitmap_font.h"

namespace vz {

// Fills the model's fields from the properties that stand for them (the first
// of each name with a value of the right kind), keeps every other property in
// `font.properties`, and notes their order in `font.source.propertyOrder`: the
// name of a property kept in a field, an empty string for the next entry of
// `font.properties`.
void TakeXProperties(std::vector<FontProperty> properties, BitmapFont& font);

// The properties to write for `font`: in the source's order, each field's
// value in its property's place, then the fields the source did not list
// (when known; FONT_ASCENT and FONT_DESCENT always), but for a BDF source the
// metrics its SIZE and FONTBOUNDINGBOX lines give.
std::vector<FontProperty> XPropertiesOf(const BitmapFont& font);

// True for a property name the model keeps in a field.
bool IsFieldProperty(const std::string& name);

// The value of a numeric property as a field takes it: a number that fits,
// written whole; nullopt for a string or anything else.
std::optional<int32_t> FieldNumber(const FontProperty& property);

}  // namespace vz
