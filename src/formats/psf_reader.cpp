#include "formats/encoders.h"

namespace vz {

Result<SourceFont> ReadPsfFont(const std::string& path) {
  return Fail("Not built yet.");
}

}  // namespace vz
