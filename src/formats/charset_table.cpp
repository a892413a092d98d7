/*
 * Builds byte-to-Unicode tables for single-byte charsets through iconv, and turns X11 charset
 * registry and encoding pairs into converter names.
 */
#include "formats/charset_table.h"

#include <iconv.h>

#include <cctype>

#include "model/little_endian.h"

namespace vz {
namespace {

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

std::optional<std::array<int32_t, 256>> CharsetTable(const std::string& converterName) {
  iconv_t converter = iconv_open("UTF-32LE", converterName.c_str());
  if (converter == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  std::array<int32_t, 256> table;
  int defined = 0;
  for (int byte = 0; byte < 256; ++byte) {
    char in = static_cast<char>(byte);
    std::array<unsigned char, 8> out{};
    char* inPtr = &in;
    char* outPtr = reinterpret_cast<char*>(out.data());
    size_t inLeft = 1;
    size_t outLeft = out.size();
    // Resets the converter's shift state before each byte, so a stateful charset reads every byte
    // as if it began the text.
    iconv(converter, nullptr, nullptr, nullptr, nullptr);
    const size_t done = iconv(converter, &inPtr, &inLeft, &outPtr, &outLeft);
    // A byte is defined only when it converts on its own into exactly four output bytes, one
    // UTF-32 character. An incomplete sequence or a conversion error leaves it at -1.
    if (done == static_cast<size_t>(-1) || inLeft != 0 || out.size() - outLeft != 4) {
      table[byte] = -1;
      continue;
    }
    table[byte] = LoadLeInt32(out.data());
    ++defined;
  }
  iconv_close(converter);
  // A multi-byte charset maps few single bytes; its positions mean nothing here.
  if (defined < 128) return std::nullopt;
  return table;
}

std::string XCharsetName(const std::string& registry, const std::string& encoding) {
  const std::string r = Upper(registry);
  // For example, registry "microsoft" with encoding "cp1252" gives "CP1252", and "iso8859" with
  // "1" gives "ISO8859-1".
  if (r == "MICROSOFT" || r == "IBM" || r == "ADOBE") return Upper(encoding);
  if (r.rfind("ISO646", 0) == 0) return "ASCII";
  return r + "-" + Upper(encoding);
}

}  // namespace vz
