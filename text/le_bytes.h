#pragma once

// Little-endian two's complement integers inside a byte buffer, the way every
// record file of the game stores its numbers.

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace vk {

template <std::integral T>
void putLittleEndian(std::uint8_t* at, T value) {
    auto u = static_cast<std::make_unsigned_t<T>>(value);
    for (std::size_t i = 0; i < sizeof(T); ++i) {
        at[i] = static_cast<std::uint8_t>(u & 0xFF);
        u = static_cast<std::make_unsigned_t<T>>(u >> 8);
    }
}

template <std::integral T>
T getLittleEndian(const std::uint8_t* at) {
    std::make_unsigned_t<T> u = 0;
    for (std::size_t i = sizeof(T); i-- > 0;)
        u = static_cast<std::make_unsigned_t<T>>((u << 8) | at[i]);
    return static_cast<T>(u);
}

} // namespace vk
