#include "model/whole_file.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace vz {
namespace {

std::string SystemText(int error) { return std::generic_category().message(error); }

// Closes a descriptor on every way out.
struct OpenFile {
  int fd = -1;
  ~OpenFile() {
    if (fd >= 0) ::close(fd);
  }
  // Closes now: a network file system may report a failed write only here.
  bool Close() {
    const int status = ::close(fd);
    fd = -1;
    return status == 0 || errno == EINTR;  // after EINTR the descriptor is gone all the same
  }
};

// Symbolic links are followed to the file they finally name, even one that
// does not exist yet, so that saving through a link replaces its target.
// A chain that does not end (a loop) is replaced as the link itself.
std::string FinalTarget(const std::string& path) {
  std::string target = path;
  for (int depth = 0; depth < 128; ++depth) {
    struct stat info {};
    if (::lstat(target.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return target;
    std::string link(static_cast<size_t>(info.st_size > 0 ? info.st_size : 255) + 1, '\0');
    const ssize_t length = ::readlink(target.c_str(), link.data(), link.size());
    if (length <= 0 || static_cast<size_t>(length) >= link.size()) return target;
    link.resize(static_cast<size_t>(length));
    if (link.front() != '/') {
      const size_t slash = target.rfind('/');
      if (slash != std::string::npos) link.insert(0, target, 0, slash + 1);
    }
    target = std::move(link);
  }
  return path;
}

// Creates a file of a fresh name beside `target`. O_EXCL keeps it from ever
// opening something already there (a planted link included). The mode is
// filtered by the umask, as for any new file.
int CreateBeside(const std::string& target, mode_t mode, std::string& name) {
  static constexpr char kLetters[] =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  for (int attempt = 0; attempt < 100; ++attempt) {
    uint8_t random[6] = {};
    if (::getrandom(random, sizeof random, 0) != sizeof random) {
      // No entropy to be had: any name will do, O_EXCL still guards it.
      for (size_t i = 0; i < sizeof random; ++i)
        random[i] = static_cast<uint8_t>((::getpid() >> i) + attempt * 7 + i);
    }
    name = target + ".";
    for (const uint8_t byte : random) name += kLetters[byte % (sizeof kLetters - 1)];
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

bool WriteAll(int fd, const uint8_t* data, size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) {
      errno = ENOSPC;
      return false;
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

std::optional<std::vector<uint8_t>> ReadWholeFile(const std::string& path) {
  OpenFile file{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
  if (file.fd < 0) return std::nullopt;
  struct stat info {};
  if (::fstat(file.fd, &info) != 0) return std::nullopt;
  std::vector<uint8_t> bytes;
  // The size is only a hint: the file may grow or shrink while it is read.
  bytes.resize(S_ISREG(info.st_mode) && info.st_size > 0 ? static_cast<size_t>(info.st_size) + 1
                                                          : 4096);
  size_t got = 0;
  for (;;) {
    if (got == bytes.size()) bytes.resize(bytes.size() * 2);
    const ssize_t n = ::read(file.fd, bytes.data() + got, bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::nullopt;
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  bytes.resize(got);
  return bytes;
}

bool ReplaceWholeFile(const std::string& path, std::span<const uint8_t> bytes, std::string& why) {
  if (path.empty()) {
    why = SystemText(ENOENT);
    return false;
  }
  struct stat existing {};
  const bool exists = ::stat(path.c_str(), &existing) == 0;
  if (exists && S_ISDIR(existing.st_mode)) {
    why = "Filename refers to a directory";
    return false;
  }
  // Renaming would replace a file its owner protected; refuse as writing to it would.
  if (exists && ::access(path.c_str(), W_OK) != 0) {
    why = "Existing file " + path + " is not writable";
    return false;
  }

  const std::string target = FinalTarget(path);
  std::string temporary;
  // Private until it has the old file's permissions.
  OpenFile file{CreateBeside(target, exists ? 0600 : 0666, temporary)};
  if (file.fd < 0) {
    why = SystemText(errno);
    return false;
  }
  const auto fail = [&]() {
    why = SystemText(errno);
    if (file.fd >= 0) ::close(file.fd);
    file.fd = -1;
    ::unlink(temporary.c_str());
    return false;
  };
  // Some file systems (FAT) refuse permission bits; the bytes matter more.
  if (exists) (void)::fchmod(file.fd, existing.st_mode & 07777);
  if (!WriteAll(file.fd, bytes.data(), bytes.size())) return fail();
  // A file system that cannot sync (EINVAL) has nothing more to write out.
  if (::fsync(file.fd) != 0 && errno != EINVAL) return fail();
  if (!file.Close()) return fail();
  if (::rename(temporary.c_str(), target.c_str()) != 0) return fail();
  return true;
}

}  // namespace vz
