// libFuzzer target for the C name maker: any family (the input's bytes after
// the first two, which give the pixel size) must give a valid C and C++
// identifier that is no keyword, reserves nothing and clashes with nothing
// the headers we write use.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "formats/c_source_names.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

bool Alnum(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const int pixelSize = size >= 2 ? static_cast<int16_t>(data[0] << 8 | data[1]) : 0;
  const std::string family(reinterpret_cast<const char*>(data) + (size >= 2 ? 2 : 0),
                           size >= 2 ? size - 2 : size);
  const std::string name = vz::CIdentifier(family, pixelSize);
  Check(!name.empty() && name.size() <= 48);
  Check(Alnum(name[0]) && !(name[0] >= '0' && name[0] <= '9'));
  for (const char c : name) Check(Alnum(c) || c == '_');
  Check(name.find("__") == std::string::npos && name.back() != '_');
  Check(!vz::ClashesInC(name));
  return 0;
}
