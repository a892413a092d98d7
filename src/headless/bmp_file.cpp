#include "headless/bmp_file.h"

#include <cstring>
#include <utility>

#include "model/regular_file.h"
#include "model/whole_file.h"

namespace vz {

namespace {

// The file layer's messages in one line: "The picture /x is not a regular file."
std::string OneLine(std::string message) {
  for (char& c : message) {
    if (c == '\r') c = ' ';
  }
  return message;
}

}  // namespace

Result<std::vector<uint8_t>> ReadWholeBinaryFile(const std::string& path) {
  Result<std::vector<uint8_t>> read = ReadRegularFile(
      path, kMaxBmpFileBytes, "The picture", "is larger than any picture the clipboard holds.");
  if (!read) return Fail(OneLine(read.message()));
  return read;
}

Status WriteWholeBinaryFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  const Status written = ReplaceWholeFile(path, bytes);
  if (written) return {};
  return Fail("The picture " + path + " cannot be written: " + written.message());
}

}  // namespace vz
