#include "model/whole_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <memory>
#include <system_error>

#include "model/regular_file.h"

namespace vz {
namespace {

std::string SystemText(int error) {
  return std::generic_category().message(error);
}

// Temporary files are "<target>.vztmp-XXXXXX", so a run can tell its own kind
// left behind by a run that was killed.
constexpr char kTemporaryTag[] = ".vztmp-";
constexpr size_t kRandomLetters = 6;

// When this run began: temporaries older than that are no save's of ours in progress.
const timespec kRunStart = [] {
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  return now;
}();

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Removes temporaries of `target` left by earlier runs (a kill or a power
// cut in mid-save): regular files of ours, last written before this run.
void RemoveStaleTemporaries(const std::string& target) {
  const size_t slash = target.rfind('/');
  const std::string prefix =
      (slash == std::string::npos ? target : target.substr(slash + 1)) + kTemporaryTag;
  const std::unique_ptr<DIR, int (*)(DIR*)> folder(::opendir(FolderOf(target).c_str()), ::closedir);
  if (!folder) return;
  while (const dirent* entry = ::readdir(folder.get())) {
    const std::string_view name = entry->d_name;
    if (name.size() != prefix.size() + kRandomLetters || !name.starts_with(prefix)) continue;
    struct stat info {};
    if (::fstatat(::dirfd(folder.get()), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (!S_ISREG(info.st_mode) || info.st_uid != ::geteuid()) continue;
    const bool older =
        info.st_mtim.tv_sec < kRunStart.tv_sec ||
        (info.st_mtim.tv_sec == kRunStart.tv_sec && info.st_mtim.tv_nsec < kRunStart.tv_nsec);
    if (older) ::unlinkat(::dirfd(folder.get()), entry->d_name, 0);
  }
}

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
    uint8_t random[kRandomLetters] = {};
    if (::getrandom(random, sizeof random, 0) != sizeof random) {
      // No entropy to be had: any name will do, O_EXCL still guards it.
      for (size_t i = 0; i < sizeof random; ++i)
        random[i] = static_cast<uint8_t>((::getpid() >> i) + attempt * 7 + i);
    }
    name = target + kTemporaryTag;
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

// Writes a new file through `fill` beside `target` and renames it over
// `target`. `existing` is the file being replaced, if any: its permission
// bits carry over. `mayReplace`, when given, has the last word once the new
// file is complete. On failure nothing is left behind and the message says why.
Status ReplaceWith(const std::string& target, const struct stat* existing,
                   const std::function<bool(int)>& fill,
                   const std::function<bool()>& mayReplace = {}) {
  RemoveStaleTemporaries(target);
  std::string temporary;
  // Private until it has the old file's permissions.
  OpenFile file{CreateBeside(target, existing ? 0600 : 0666, temporary)};
  if (file.fd < 0) {
    if (errno == EACCES || errno == EROFS || errno == EPERM) {
      return Fail("The folder " + FolderOf(target) +
                  " is read-only: a save writes a new file beside the old one.");
    }
    return Fail(SystemText(errno));
  }
  const auto fail = [&]() {
    Error error = Fail(SystemText(errno));
    if (file.fd >= 0) ::close(file.fd);
    file.fd = -1;
    ::unlink(temporary.c_str());
    return error;
  };
  // Some file systems (FAT) refuse permission bits; the bytes matter more.
  if (existing) (void)::fchmod(file.fd, existing->st_mode & 07777);
  if (!fill(file.fd)) return fail();
  // A file system that cannot sync (EINVAL) has nothing more to write out.
  if (::fsync(file.fd) != 0 && errno != EINVAL) return fail();
  if (!file.Close()) return fail();
  if (mayReplace && !mayReplace()) {
    ::unlink(temporary.c_str());
    return Fail(kReplaceDeclined);
  }
  if (::rename(temporary.c_str(), target.c_str()) != 0) return fail();
  return {};
}

// Copies bytes from..to of `in` to the same place in `out`: the kernel's copy
// where it can, else through a bounded buffer.
bool CopyRange(int in, int out, off_t from, off_t to) {
  off_t inAt = from;
  off_t outAt = from;
  bool kernel = true;
  std::unique_ptr<uint8_t[]> buffer;
  constexpr size_t kBufferBytes = size_t{1} << 20;
  while (inAt < to) {
    const size_t want = static_cast<size_t>(std::min<off_t>(to - inAt, off_t{1} << 30));
    if (kernel) {
      const ssize_t n = ::copy_file_range(in, &inAt, out, &outAt, want, 0);
      if (n > 0) continue;
      if (n == 0) return true;  // the file became shorter while it was copied
      if (errno == EINTR) continue;
      if (errno != EXDEV && errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) return false;
      kernel = false;  // not between these file systems: copy it ourselves
      buffer = std::make_unique<uint8_t[]>(kBufferBytes);
      continue;
    }
    const ssize_t n = ::pread(in, buffer.get(), std::min(want, kBufferBytes), inAt);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) return true;
    if (::lseek(out, outAt, SEEK_SET) < 0 || !WriteAll(out, buffer.get(), static_cast<size_t>(n)))
      return false;
    inAt += n;
    outAt += n;
  }
  return true;
}

// Copies the whole of `in` to the empty `out`, leaving its holes as holes.
bool CopyKeepingHoles(int in, int out) {
  struct stat info {};
  if (::fstat(in, &info) != 0) return false;
  const off_t size = info.st_size;
  off_t at = 0;
  while (at < size) {
    off_t data = ::lseek(in, at, SEEK_DATA);
    if (data < 0 && errno == ENXIO) break;  // nothing but a hole up to the end
    if (data < 0) data = at;                // holes unknown here: copy everything
    off_t hole = ::lseek(in, data, SEEK_HOLE);
    if (hole < 0 || hole > size) hole = size;
    if (data >= hole) break;
    if (!CopyRange(in, out, data, hole)) return false;
    at = hole;
  }
  // Gives a trailing hole its length.
  return ::ftruncate(out, size) == 0;
}

}  // namespace

Status ReplaceWholeFile(const std::string& path, std::span<const uint8_t> bytes,
                        const std::function<bool()>& mayReplace) {
  if (path.empty()) return Fail(SystemText(ENOENT));
  struct stat existing {};
  const bool exists = ::stat(path.c_str(), &existing) == 0;
  if (exists && S_ISDIR(existing.st_mode)) return Fail("Filename refers to a directory");
  // A device or a FIFO is not a file to be replaced by one.
  if (exists && !S_ISREG(existing.st_mode))
    return Fail("It is not a regular file, so it is not replaced.");
  // Renaming would replace a file its owner protected; refuse as writing to it would.
  if (exists && ::access(path.c_str(), W_OK) != 0)
    return Fail("Existing file " + path + " is not writable");
  return ReplaceWith(
      FinalTarget(path), exists ? &existing : nullptr,
      [&](int fd) { return WriteAll(fd, bytes.data(), bytes.size()); }, mayReplace);
}

Status ReplaceWithCopy(const std::string& path, const RegularFile& source) {
  if (path.empty()) return Fail(SystemText(ENOENT));
  struct stat existing {};
  if (::lstat(path.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode) &&
      !S_ISLNK(existing.st_mode)) {
    return Fail("It is not a regular file, so it is not replaced.");
  }
  struct stat original {};
  original.st_mode = source.Mode();
  return ReplaceWith(path, &original, [&](int fd) { return CopyKeepingHoles(source.Fd(), fd); });
}

}  // namespace vz
