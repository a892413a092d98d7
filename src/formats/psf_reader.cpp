#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "formats/encoders.h"
#include "formats/psf_parse.h"

namespace vz {
namespace {

Error Unreadable(const std::string& path, const std::string& cause) {
  return Fail("The font file\r" + path + "\rcannot be read: " + cause + ".");
}

}  // namespace

// Reads the file whole, then parses it. Only regular files: a FIFO or device
// would block or never end, and O_NONBLOCK keeps even the open from waiting.
Result<SourceFont> ReadPsfFont(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return Unreadable(path, std::strerror(errno));
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};

  struct stat info {};
  if (::fstat(fd, &info) != 0) return Unreadable(path, std::strerror(errno));
  if (!S_ISREG(info.st_mode)) return Unreadable(path, "it is not a regular file");
  if (info.st_size < 0 || static_cast<uint64_t>(info.st_size) > kMaxPsfBytes) {
    return Unreadable(path, "it is larger than 64 MiB");
  }

  // The file may change size while we read: read to its end, never past the cap.
  std::vector<uint8_t> bytes(static_cast<size_t>(info.st_size) + 1);
  size_t got = 0;
  for (;;) {
    if (got == bytes.size()) {
      if (bytes.size() > kMaxPsfBytes) return Unreadable(path, "it is larger than 64 MiB");
      bytes.resize(std::min(bytes.size() * 2, kMaxPsfBytes + 1));
    }
    const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return Unreadable(path, std::strerror(errno));
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  bytes.resize(got);
  return ParsePsf(bytes, path);
}

}  // namespace vz
