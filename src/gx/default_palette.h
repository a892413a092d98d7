#pragma once
// The layer's built-in 256-colour table: the 20 system colours at both ends,
// the 16 text-mode colours, four greys and nine rings of 24 hues.
#include <array>
#include <cstdint>

namespace gx {

struct Rgb {
  uint8_t red, green, blue;
  bool operator==(const Rgb&) const = default;
};

const std::array<Rgb, 256>& DefaultPaletteTable();

}  // namespace gx
