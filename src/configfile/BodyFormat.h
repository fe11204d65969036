#pragma once

// The framing of a body: version byte, tagged sections, end tag and length trailer.

#include <cstdint>

namespace zendrik {

inline constexpr std::uint8_t kBodyVersion = 20;

inline constexpr std::uint16_t kProbeSection = 0;
inline constexpr std::uint16_t kCompactSection = 1;
inline constexpr std::uint16_t kTableSection = 2;
inline constexpr std::uint16_t kEndTag = 0xFFFF;

}  // namespace zendrik
