#pragma once
// A font's other properties as the Properties dialog lists them: one a line,
// NAME VALUE, a string value in double quotes (a quote inside doubled, as BDF
// writes it), a number bare.
#include <string>
#include <vector>

#include "model/bitmap_font.h"
#include "model/result.h"

namespace vz {

std::string PropertyLines(const std::vector<FontProperty>& properties);

// The properties the lines list, in their order; blank lines are skipped. An
// error names the line: a name that is not one word of printable ASCII, a
// name the dialog has a field for, a name given twice, a value neither a
// whole number nor a quoted string, or a control character.
Result<std::vector<FontProperty>> ParsePropertyLines(const std::string& text);

}  // namespace vz
