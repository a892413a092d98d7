/*
 * Opens a path for reading only when it names a regular file, and reads such files whole within a
 * byte limit. Open yields a RegularFile that owns the descriptor and keeps the size and mode that
 * fstat gave. ReadAt reads at offsets, and ReadRegularFile joins the two. Every failure becomes an
 * Error whose message is the noun, the path and the cause, separated by '\r'.
 */
#include "model/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>
#include <utility>

namespace vz {
namespace {

std::string SystemText(int error) {
  return std::generic_category().message(error);
}

std::string Message(std::string_view noun, const std::string& path, const std::string& cause) {
  return std::string(noun) + "\r" + path + "\r" + cause;
}

}  // namespace

RegularFile::RegularFile(int fd, int64_t size, mode_t mode, std::string path, std::string_view noun)
    : fd_(fd), size_(size), mode_(mode), path_(std::move(path)), noun_(noun) {}

// Other's descriptor becomes -1, so its destructor closes nothing.
RegularFile::RegularFile(RegularFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      size_(other.size_),
      mode_(other.mode_),
      path_(std::move(other.path_)),
      noun_(std::move(other.noun_)) {}

// This object's own descriptor is closed before it takes other's.
RegularFile& RegularFile::operator=(RegularFile&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
    size_ = other.size_;
    mode_ = other.mode_;
    path_ = std::move(other.path_);
    noun_ = std::move(other.noun_);
  }
  return *this;
}

RegularFile::~RegularFile() {
  if (fd_ >= 0) ::close(fd_);
}

Result<RegularFile> RegularFile::Open(const std::string& path, std::string_view noun,
                                      OpenProblem* problem) {
  const auto failed = [&](OpenProblem why, const std::string& cause) -> Result<RegularFile> {
    if (problem) *problem = why;
    return Fail(Message(noun, path, cause));
  };
  if (problem) *problem = OpenProblem::None;
  if (path.empty()) return failed(OpenProblem::CannotOpen, "cannot be opened: no name given.");
  // O_NONBLOCK: opening a FIFO with no writer would otherwise wait for one.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    // Saved before stat, which may overwrite errno.
    const int error = errno;
    // A folder cannot be opened on some systems; say what it is rather than why.
    struct stat info {};
    // stat only picks the message. A path that exists and is not a regular file says so; any other
    // path gets the open's error text.
    if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode))
      return failed(OpenProblem::NotRegular, "is not a regular file.");
    Result<RegularFile> result =
        failed(OpenProblem::CannotOpen, "cannot be opened: " + SystemText(error) + ".");
    errno = error;  // for callers that word the message themselves
    return result;
  }
  struct stat info {};
  // Checked on the descriptor, so the file judged is the one opened even if the path changes
  // meanwhile.
  if (::fstat(fd, &info) != 0) {
    const int error = errno;
    ::close(fd);
    return failed(OpenProblem::CannotOpen, "cannot be opened: " + SystemText(error) + ".");
  }
  if (!S_ISREG(info.st_mode)) {
    ::close(fd);
    return failed(OpenProblem::NotRegular, "is not a regular file.");
  }
  return RegularFile(fd, static_cast<int64_t>(info.st_size), info.st_mode, path, noun);
}

Result<size_t> RegularFile::ReadAt(int64_t offset, uint8_t* buffer, size_t count) const {
  size_t got = 0;
  while (got < count) {
    // pread leaves the file offset alone, which keeps ReadAt const. An interrupted read is
    // retried, and 0 means end of file, giving a short count.
    const ssize_t n = ::pread(fd_, buffer + got, count - got, static_cast<off_t>(offset + got));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return Failure("cannot be read: " + SystemText(errno) + ".");
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  return got;
}

Error RegularFile::Failure(const std::string& cause) const {
  return Fail(Message(noun_, path_, cause));
}

Result<std::vector<uint8_t>> ReadRegularFile(const std::string& path, size_t limit,
                                             std::string_view noun, std::string_view tooLarge) {
  Result<RegularFile> file = RegularFile::Open(path, noun);
  if (!file) return file.error();
  // Refused before any buffer is made.
  if (file->Size() < 0 || static_cast<uint64_t>(file->Size()) > limit)
    return file->Failure(std::string(tooLarge));
  // The size is only a hint: the file may grow or shrink while it is read,
  // so one byte more than it claims shows a file still growing.
  std::vector<uint8_t> bytes(static_cast<size_t>(file->Size()) + 1);
  size_t got = 0;
  for (;;) {
    Result<size_t> n =
        file->ReadAt(static_cast<int64_t>(got), bytes.data() + got, bytes.size() - got);
    if (!n) return n.error();
    got += *n;
    if (got < bytes.size()) break;
    // A full buffer that is already past the limit means the file outgrew it.
    if (bytes.size() > limit) return file->Failure(std::string(tooLarge));
    // Size 100 makes a 101-byte buffer. A file grown to 150 fills it, so the buffer becomes 202;
    // the next read adds 49, got 150 is short, and the loop ends. Capping at limit + 1 leaves room
    // to see one byte too many.
    bytes.resize(std::min(bytes.size() * 2, limit + 1));
  }
  bytes.resize(got);
  return bytes;
}

}  // namespace vz
