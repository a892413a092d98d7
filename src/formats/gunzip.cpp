#include "formats/gunzip.h"

#include <zlib.h>

#include <algorithm>
#include <climits>

namespace vz {

bool IsGzip(std::span<const uint8_t> bytes) {
  return bytes.size() >= 2 && bytes[0] == 0x1F && bytes[1] == 0x8B;
}

std::optional<std::string> GunzipBounded(std::span<const uint8_t> in, std::vector<uint8_t>& out,
                                         size_t limit) {
  if (in.size() > UINT_MAX) return "it is too large to unpack";
  z_stream stream{};
  if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK) return "zlib could not be started";
  struct End {
    z_stream* s;
    ~End() { inflateEnd(s); }
  } end{&stream};
  const std::string tooLarge = "it unpacks to more than " + std::to_string(limit >> 20) + " MiB";

  stream.next_in = const_cast<Bytef*>(in.data());
  stream.avail_in = static_cast<uInt>(in.size());
  out.clear();
  // A gzip file ends with its unpacked size (modulo 4 GiB): the buffer's first
  // size, grown from there when the file has several members or lies.
  size_t guess = in.size() * 4;
  if (in.size() >= 18) {
    const uint8_t* tail = in.data() + in.size() - 4;
    guess = std::max<size_t>(guess, uint32_t{tail[0]} | uint32_t{tail[1]} << 8 |
                                        uint32_t{tail[2]} << 16 | uint32_t{tail[3]} << 24);
  }
  // One byte more, so that a file of exactly its size ends without growing.
  out.resize(std::min(limit + 1, std::max<size_t>(guess + 1, 4096)));
  size_t used = 0;
  for (;;) {
    if (used == out.size()) {
      if (out.size() > limit) return tooLarge;
      out.resize(std::min(limit + 1, out.size() * 2));
    }
    stream.next_out = out.data() + used;
    stream.avail_out = static_cast<uInt>(std::min<size_t>(out.size() - used, UINT_MAX));
    const uInt before = stream.avail_out;
    const int status = inflate(&stream, Z_NO_FLUSH);
    const size_t produced = before - stream.avail_out;
    used += produced;
    // One byte past the limit is room enough to know.
    if (used > limit) return tooLarge;
    if (status == Z_STREAM_END) {
      if (stream.avail_in == 0) break;
      if (!IsGzip({stream.next_in, stream.avail_in}))
        return "it has data after its compressed stream";
      if (inflateReset(&stream) != Z_OK) return "its compressed data is damaged";
      continue;
    }
    if (status == Z_BUF_ERROR && stream.avail_in == 0) return "its compressed data ends early";
    if (status != Z_OK && status != Z_BUF_ERROR) return "its compressed data is damaged";
    if (status == Z_OK && produced == 0 && stream.avail_in == 0)
      return "its compressed data ends early";
  }
  out.resize(used);
  return std::nullopt;
}

}  // namespace vz
