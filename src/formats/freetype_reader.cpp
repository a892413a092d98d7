#include "formats/encoders.h"

namespace vz {

Result<SourceFont> ReadFreeTypeFont(const std::string& path) {
  return Fail("Not built yet.");
}

}  // namespace vz
