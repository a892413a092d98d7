/*
 * Converts a font's extra properties between the Properties dialog's text, one NAME VALUE a line,
 * and a list of FontProperty records. PropertyLines writes each record, doubling any quote inside
 * a string value. ParsePropertyLines reads the lines back, trims them and checks each name and
 * value. It stops at the first bad line with an error naming it. Unquoted undoes the doubling that
 * PropertyLines applies.
 */
#include "app/property_lines.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>

#include "formats/x11_properties.h"

namespace vz {

namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

std::string Trimmed(const std::string& text) {
  size_t first = 0;
  size_t last = text.size();
  while (first < last && IsBlank(text[first])) ++first;
  while (last > first && (IsBlank(text[last - 1]) || text[last - 1] == '\r')) --last;
  return text.substr(first, last - first);
}

bool IsWholeNumber(const std::string& text) {
  const size_t digits = text.starts_with("-") ? 1 : 0;
  // A lone "-" or more than 10 digits fails here; "+5" fails at the digit check.
  if (text.size() == digits || text.size() > digits + 10) return false;
  if (!std::all_of(text.begin() + static_cast<ptrdiff_t>(digits), text.end(),
                   [](char c) { return c >= '0' && c <= '9'; }))
    return false;
  errno = 0;
  // Ten digits can still overflow 32 bits: "3000000000" passes the digit count but fails the range
  // test, while "-2147483648" passes.
  const long long value = std::strtoll(text.c_str(), nullptr, 10);
  return errno == 0 && value >= INT32_MIN && value <= INT32_MAX;
}

// The quoted string's text, or false when `text` is not one quoted string.
bool Unquoted(const std::string& text, std::string& out) {
  if (text.size() < 2 || text.front() != '"' || text.back() != '"') return false;
  out.clear();
  for (size_t i = 1; i + 1 < text.size(); ++i) {
    if (text[i] == '"') {
      // For "a""b" the inner pair at 2 and 3 becomes one quote; for "a"" the pair would overlap
      // the closing quote, so it fails.
      if (i + 2 >= text.size() || text[i + 1] != '"') return false;
      ++i;
    }
    out += text[i];
  }
  return true;
}

}  // namespace

std::string PropertyLines(const std::vector<FontProperty>& properties) {
  std::string text;
  for (const FontProperty& property : properties) {
    text += property.name + " ";
    if (property.isString) {
      text += '"';
      for (const char c : property.value)
        text += c == '"' ? std::string("\"\"") : std::string(1, c);
      text += '"';
    } else {
      text += property.value;
    }
    text += "\n";
  }
  return text;
}

Result<std::vector<FontProperty>> ParsePropertyLines(const std::string& text) {
  std::vector<FontProperty> properties;
  size_t start = 0;
  // Using <= visits the empty text after a final newline; line numbers count blank lines too.
  for (int lineNumber = 1; start <= text.size(); ++lineNumber) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = Trimmed(text.substr(start, end - start));
    start = end + 1;
    if (line.empty()) continue;
    const std::string where = "Property line " + std::to_string(lineNumber) + ": ";
    if (std::any_of(line.begin(), line.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x20 && c != '\t'; }))
      return Fail(where + "control characters cannot stand in a property.");
    size_t nameEnd = 0;
    while (nameEnd < line.size() && !IsBlank(line[nameEnd])) ++nameEnd;
    FontProperty property;
    property.name = line.substr(0, nameEnd);
    const bool printable = std::all_of(property.name.begin(), property.name.end(),
                                       [](char c) { return c > 0x20 && c < 0x7F && c != '"'; });
    if (!printable || property.name.size() > 255)
      return Fail(where + "the name must be one word of printable ASCII characters.");
    if (IsFieldProperty(property.name))
      return Fail(where + property.name + " has a field of its own in this dialog.");
    // Names are compared exactly, case included, against those already accepted.
    if (std::any_of(properties.begin(), properties.end(),
                    [&](const FontProperty& p) { return p.name == property.name; }))
      return Fail(where + property.name + " is listed twice.");
    const std::string value = Trimmed(line.substr(nameEnd));
    // Quotes are tried first, so "12" is a string and bare 12 a number; 1.5 is neither.
    if (Unquoted(value, property.value)) {
      property.isString = true;
    } else if (IsWholeNumber(value)) {
      property.value = value;
    } else {
      return Fail(where + "the value must be a whole number or a string in double quotes.");
    }
    properties.push_back(std::move(property));
  }
  return properties;
}

}  // namespace vz
