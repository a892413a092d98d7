#include "formats/encoders.h"

namespace vz {

Result<Bytes> EncodePsf(const FontModel& font, const FontProperties& properties, int version) {
  return Fail("Not built yet.");
}

}  // namespace vz
