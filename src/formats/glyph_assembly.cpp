#include "formats/encoders.h"

namespace vz {

Result<ImportedFont> AssembleFont(SourceFont source, const std::string& path, int maxColumns,
                                  int maxRows) {
  return Fail("Not built yet.");
}

}  // namespace vz
