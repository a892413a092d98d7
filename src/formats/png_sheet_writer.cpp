#include "formats/encoders.h"

namespace vz {

Result<Bytes> EncodePngSheet(const FontModel& font, const FontProperties& properties) {
  return Fail("Not built yet.");
}

}  // namespace vz
