#pragma once
// Reading files that must be plain files: fonts, pictures, scripts, settings.
// A FIFO, a device or a folder named by mistake is refused at once with a
// message naming the path; the open itself never waits (O_NONBLOCK), and no
// read goes past what the caller can use.
#include <sys/types.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/result.h"

namespace vz {

// Why a file could not be opened as a regular file.
enum class OpenProblem { None, CannotOpen, NotRegular };

// A regular file open for reading (symbolic links followed), closed with the object.
class RegularFile {
 public:
  // `noun` starts the messages: "<noun>\r<path>\r<cause>", e.g. "The font file".
  // `problem`, when given, tells the caller which way the open failed.
  static Result<RegularFile> Open(const std::string& path, std::string_view noun = "The file",
                                  OpenProblem* problem = nullptr);

  RegularFile(RegularFile&& other) noexcept;
  RegularFile& operator=(RegularFile&& other) noexcept;
  RegularFile(const RegularFile&) = delete;
  RegularFile& operator=(const RegularFile&) = delete;
  ~RegularFile();

  int Fd() const { return fd_; }
  // The size the file system gave when it was opened.
  int64_t Size() const { return size_; }
  mode_t Mode() const { return mode_; }
  const std::string& Path() const { return path_; }

  // Fills `buffer` with up to `count` bytes from `offset`; fewer only at the end of the file.
  Result<size_t> ReadAt(int64_t offset, uint8_t* buffer, size_t count) const;

  // "<noun>\r<path>\r<cause>".
  Error Failure(const std::string& cause) const;

 private:
  RegularFile(int fd, int64_t size, mode_t mode, std::string path, std::string_view noun);

  int fd_ = -1;
  int64_t size_ = 0;
  mode_t mode_ = 0;
  std::string path_;
  std::string noun_;
};

// Every byte of the regular file at `path`, refused when it holds more than
// `limit` bytes (the message ends with `tooLarge`, e.g. "is larger than any font.").
Result<std::vector<uint8_t>> ReadRegularFile(const std::string& path, size_t limit,
                                             std::string_view noun = "The file",
                                             std::string_view tooLarge = "is too large.");

}  // namespace vz
