#include "formats/encoders.h"

namespace vz {

Result<Bytes> EncodeBdf(const FontModel& font, const FontProperties& properties) {
  return Fail("Not built yet.");
}

}  // namespace vz
