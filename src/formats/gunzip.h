#pragma once
// gzip-compressed font files unpacked in memory, never past a bound: a
// small file of zeros cannot make us unpack without end.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace vz {

bool IsGzip(std::span<const uint8_t> bytes);

// Unpacks a gzip file (members one after another, as gzip allows) into
// `out`, stopping as soon as it would pass `limit` bytes. Nullopt on
// success, else the cause for a message ("it unpacks to more than 16 MiB").
std::optional<std::string> GunzipBounded(std::span<const uint8_t> in, std::vector<uint8_t>& out,
                                         size_t limit);

}  // namespace vz
