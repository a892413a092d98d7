/*
 * Builds a byte-to-Unicode table for a single-byte charset named the X way, by having iconv
 * convert each byte 0 to 255 on its own into UTF-32BE. ConverterName turns the registry and
 * encoding into a converter name. No table results when iconv does not know that name or fewer
 * than 128 bytes convert.
 */
#include "formats/sfnt_charset.h"

#include <iconv.h>

#include <cctype>

namespace vz {
namespace {

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// The converter's name for an X charset.
std::string ConverterName(const std::string& registry, const std::string& encoding) {
  const std::string r = Upper(registry);
  // For these registries the encoding alone names the converter: registry microsoft with encoding
  // cp1252 gives CP1252.
  if (r == "MICROSOFT" || r == "IBM" || r == "ADOBE") return Upper(encoding);
  if (r.rfind("ISO646", 0) == 0) return "ASCII";
  if (r == "KOI8") return "KOI8-" + Upper(encoding);
  // Otherwise the upper-cased registry and encoding are joined by '-', so iso8859 and 1 give
  // ISO8859-1.
  return r + "-" + Upper(encoding);
}

}  // namespace

std::optional<std::array<int32_t, 256>> SingleByteCharset(const std::string& registry,
                                                          const std::string& encoding) {
  if (registry.empty()) return std::nullopt;
  iconv_t converter = iconv_open("UTF-32BE", ConverterName(registry, encoding).c_str());
  if (converter == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  std::array<int32_t, 256> table;
  int defined = 0;
  for (int byte = 0; byte < 256; ++byte) {
    char in = static_cast<char>(byte);
    unsigned char out[8] = {};
    char* inPtr = &in;
    char* outPtr = reinterpret_cast<char*>(out);
    size_t inLeft = 1, outLeft = sizeof out;
    // Resets the conversion state before each byte, so no byte depends on the one before it.
    iconv(converter, nullptr, nullptr, nullptr, nullptr);
    const size_t done = iconv(converter, &inPtr, &inLeft, &outPtr, &outLeft);
    table[byte] = -1;
    // A byte counts only when it converts whole into exactly one 4-byte character.
    if (done == static_cast<size_t>(-1) || inLeft != 0 || sizeof out - outLeft != 4) continue;
    table[byte] = static_cast<int32_t>(uint32_t{out[0]} << 24 | uint32_t{out[1]} << 16 |
                                       uint32_t{out[2]} << 8 | out[3]);
    ++defined;
  }
  iconv_close(converter);
  // A multi-byte charset maps few single bytes; its positions mean nothing here.
  if (defined < 128) return std::nullopt;
  return table;
}

}  // namespace vz
