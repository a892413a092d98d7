#include "formats/encoders.h"

namespace vz {

Result<Bytes> EncodeGfxC(const FontModel& font, const FontProperties& properties) {
  return Fail("Not built yet.");
}

}  // namespace vz
