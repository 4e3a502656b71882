#pragma once
// Hand-built MessagePack and LZ4 bytes for the save-file tests, written independently of the code
// under test so that golden comparisons mean something.

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace frameworktest {

using Bytes = std::vector<uint8_t>;

// Joins byte runs in order.
inline Bytes Cat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& part : parts) {
        out.insert(out.end(), part.begin(), part.end());
    }
    return out;
}

// A fixstr (up to 31 bytes): 0xa0 | length, then the letters.
inline Bytes Str(std::string_view text) {
    Bytes out(1 + text.size());
    out[0] = static_cast<uint8_t>(0xa0 | text.size());
    std::copy(text.begin(), text.end(), out.begin() + 1);
    return out;
}

inline Bytes BigEndian32(uint32_t value) {
    return {static_cast<uint8_t>(value >> 24), static_cast<uint8_t>(value >> 16),
            static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value)};
}

// An LZ4 block that holds the bytes as one run of literals: valid, but not what our encoder
// would produce, which shows the reader accepts any block.
inline Bytes LiteralBlock(const Bytes& payload) {
    Bytes block;
    const size_t n = payload.size();
    block.push_back(static_cast<uint8_t>((n < 15 ? n : 15) << 4));
    if (n >= 15) {
        size_t rest = n - 15;
        for (; rest >= 255; rest -= 255) {
            block.push_back(255);
        }
        block.push_back(static_cast<uint8_t>(rest));
    }
    block.insert(block.end(), payload.begin(), payload.end());
    return block;
}

// The LZ4 wrapper around a block with the given declared length, using the 1-byte-length
// extension header (the block must stay under 251 bytes).
inline Bytes Lz4Wrapper(uint32_t declaredLength, const Bytes& block, uint8_t type = 99) {
    return Cat({{0xc7, static_cast<uint8_t>(5 + block.size()), type, 0xd2},
                BigEndian32(declaredLength),
                block});
}

}  // namespace frameworktest
