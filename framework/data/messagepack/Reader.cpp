/*
 * Moves one cursor, position_, over the span: a typed read peeks at the leading byte, picks the
 * value's form from it, then takes the bytes that follow. PeekByte, ReadBigEndian and ReadRaw test
 * what remains before touching the data, and the other reads lean on them for their bounds.
 * Multi-byte numbers are big-endian. A failed read throws and may leave the cursor inside the
 * value, so reading cannot simply be resumed after an error.
 */
#include "framework/data/messagepack/Reader.h"

#include <bit>
#include <cstdio>
#include <limits>

#include "framework/data/messagepack/Error.h"

namespace messagepack {

namespace {

std::string Hex(uint8_t byte) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%02x", byte);
    return text;
}

}  // namespace

void Reader::Fail(const std::string& what) const {
    throw Error(what + " at byte " + std::to_string(position_));
}

// Reads the byte at the cursor without a bounds check, so call it only after PeekByte has
// succeeded and before the cursor moves.
void Reader::FailType(std::string_view expected) const {
    Fail("expected " + std::string(expected) + ", found " + Hex(bytes_[position_]));
}

uint8_t Reader::PeekByte() const {
    if (position_ >= bytes_.size()) {
        Fail("unexpected end of data");
    }
    return bytes_[position_];
}

uint8_t Reader::ReadByte() {
    const uint8_t byte = PeekByte();
    ++position_;
    return byte;
}

uint64_t Reader::ReadBigEndian(size_t size) {
    if (Remaining() < size) {
        Fail("unexpected end of data");
    }
    uint64_t value = 0;
    for (size_t i = 0; i < size; ++i) {
        // Shifts earlier bytes up as each new one arrives: 0x01 0x2c gives 1, then 1 * 256 + 44 =
        // 300.
        value = (value << 8) | bytes_[position_ + i];
    }
    position_ += size;
    return value;
}

std::span<const uint8_t> Reader::ReadRaw(size_t length) {
    // Compares with what remains rather than adding to position_, so a huge length cannot wrap
    // around and pass.
    if (Remaining() < length) {
        Fail("a length of " + std::to_string(length) + " runs past the end of the data");
    }
    const std::span<const uint8_t> out = bytes_.subspan(position_, length);
    position_ += length;
    return out;
}

bool Reader::TryReadNil() {
    if (position_ < bytes_.size() && bytes_[position_] == 0xc0) {
        ++position_;
        return true;
    }
    return false;
}

// Only peeks, and answers false at the end of the data, so it can be asked before any read.
bool Reader::NextIsExtension() const {
    if (position_ >= bytes_.size()) {
        return false;
    }
    const uint8_t b = bytes_[position_];
    return (b >= 0xc7 && b <= 0xc9) || (b >= 0xd4 && b <= 0xd8);
}

uint32_t Reader::ReadMapHeader() {
    const uint8_t b = PeekByte();
    uint64_t count = 0;
    if ((b & 0xf0) == 0x80) {
        // The short form keeps the count in the low four bits: 0x83 is a map of 3 entries.
        count = b & 0x0f;
        ++position_;
    } else if (b == 0xde || b == 0xdf) {
        ++position_;
        count = ReadBigEndian(b == 0xde ? 2 : 4);
    } else {
        FailType("a map");
    }
    // Every entry takes at least one byte for its key and one for its value.
    if (count * 2 > Remaining()) {
        Fail("a map of " + std::to_string(count) + " entries cannot fit in the remaining " +
             std::to_string(Remaining()) + " bytes");
    }
    return static_cast<uint32_t>(count);
}

uint32_t Reader::ReadArrayHeader() {
    const uint8_t b = PeekByte();
    uint64_t count = 0;
    if ((b & 0xf0) == 0x90) {
        count = b & 0x0f;
        ++position_;
    } else if (b == 0xdc || b == 0xdd) {
        ++position_;
        count = ReadBigEndian(b == 0xdc ? 2 : 4);
    } else {
        FailType("an array");
    }
    // An element takes at least one byte, so a larger count must be false. This is what lets
    // callers reserve memory from the count.
    if (count > Remaining()) {
        Fail("an array of " + std::to_string(count) + " elements cannot fit in the remaining " +
             std::to_string(Remaining()) + " bytes");
    }
    return static_cast<uint32_t>(count);
}

ExtensionHeader Reader::ReadExtensionHeader() {
    const uint8_t b = PeekByte();
    uint64_t length = 0;
    if (b >= 0xd4 && b <= 0xd8) {  // fixed sizes 1, 2, 4, 8, 16
        // The leading byte gives the power of two: 0xd6 - 0xd4 = 2, so 4 bytes of data.
        length = uint64_t{1} << (b - 0xd4);
        ++position_;
    } else if (b >= 0xc7 && b <= 0xc9) {  // a 1, 2 or 4 byte length follows
        ++position_;
        // Here the power of two is the width of the length field: 0xc8 - 0xc7 = 1, so the length
        // takes 2 bytes.
        length = ReadBigEndian(size_t{1} << (b - 0xc7));
    } else {
        FailType("an extension");
    }
    ExtensionHeader header;
    // The type byte follows the length and is not counted in it, so it must be consumed before the
    // length is compared with what remains.
    header.type = static_cast<int8_t>(ReadByte());
    header.length = static_cast<uint32_t>(length);
    if (length > Remaining()) {
        Fail("extension data of " + std::to_string(length) +
             " bytes runs past the end of the data");
    }
    return header;
}

std::string_view Reader::ReadString() {
    const uint8_t b = PeekByte();
    size_t length = 0;
    if ((b & 0xe0) == 0xa0) {
        // The short form holds up to 31 bytes: 0xa5 is a string of length 5.
        length = b & 0x1f;
        ++position_;
    } else if (b == 0xd9 || b == 0xda || b == 0xdb) {
        ++position_;
        length = ReadBigEndian(b == 0xd9 ? 1 : b == 0xda ? 2 : 4);
    } else {
        FailType("a string");
    }
    const std::span<const uint8_t> text = ReadRaw(length);
    return {reinterpret_cast<const char*>(text.data()), text.size()};
}

int64_t Reader::ReadInteger() {
    const uint8_t b = PeekByte();
    if (b <= 0x7f) {
        ++position_;
        return b;
    }
    if (b >= 0xe0) {
        ++position_;
        // The byte is its own two's complement value: 0xff is -1 and 0xe0 is -32.
        return static_cast<int8_t>(b);
    }
    const size_t start = position_;
    switch (b) {
        case 0xcc:
            ++position_;
            return static_cast<int64_t>(ReadBigEndian(1));
        case 0xcd:
            ++position_;
            return static_cast<int64_t>(ReadBigEndian(2));
        case 0xce:
            ++position_;
            return static_cast<int64_t>(ReadBigEndian(4));
        case 0xcf: {
            ++position_;
            const uint64_t value = ReadBigEndian(8);
            if (value > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
                // Moves back so that the error names the offset of the value's first byte, not the
                // one after it.
                position_ = start;
                Fail("integer " + std::to_string(value) + " is out of range");
            }
            return static_cast<int64_t>(value);
        }
        case 0xd0:
            ++position_;
            // The cast to the narrow signed type restores the sign before widening: 0x80 is read
            // as 128 and becomes -128. The 16-bit and 32-bit cases do the same.
            return static_cast<int8_t>(ReadBigEndian(1));
        case 0xd1:
            ++position_;
            return static_cast<int16_t>(ReadBigEndian(2));
        case 0xd2:
            ++position_;
            return static_cast<int32_t>(ReadBigEndian(4));
        case 0xd3:
            ++position_;
            return static_cast<int64_t>(ReadBigEndian(8));
        default:
            FailType("an integer");
    }
}

int32_t Reader::ReadInt32() {
    const size_t start = position_;
    const int64_t value = ReadInteger();
    if (value < std::numeric_limits<int32_t>::min() ||
        value > std::numeric_limits<int32_t>::max()) {
        // ReadInteger has already passed the value, so the cursor returns to its start for the
        // error's offset.
        position_ = start;
        Fail("integer " + std::to_string(value) + " is out of the 32-bit range");
    }
    return static_cast<int32_t>(value);
}

float Reader::ReadSingle() {
    const uint8_t b = PeekByte();
    if (b == 0xca) {
        ++position_;
        const auto bits = static_cast<uint32_t>(ReadBigEndian(4));
        return std::bit_cast<float>(bits);
    }
    if (b == 0xcb) {
        ++position_;
        return static_cast<float>(std::bit_cast<double>(ReadBigEndian(8)));
    }
    // The three ranges are exactly the forms ReadInteger accepts, so other bytes reach the error
    // below that speaks of a number. Integers beyond 24 significant bits may be rounded.
    if (b <= 0x7f || b >= 0xe0 || (b >= 0xcc && b <= 0xd3)) {
        return static_cast<float>(ReadInteger());
    }
    FailType("a number");
}

bool Reader::ReadBoolean() {
    const uint8_t b = PeekByte();
    if (b != 0xc2 && b != 0xc3) {
        FailType("true or false");
    }
    ++position_;
    return b == 0xc3;
}

void Reader::Skip() {
    // Values still to step over; headers add their children. Counts were bounded by the
    // remaining bytes when read, so this cannot grow without consuming input.
    uint64_t pending = 1;
    // For 0x92 0x01 0xc0, an array of two, pending goes 1, 0, then 2 after the header, then 1 and
    // 0 as the elements pass. Data that ends early makes PeekByte throw.
    while (pending > 0) {
        --pending;
        const uint8_t b = PeekByte();
        if (b <= 0x7f || b >= 0xe0 || b == 0xc0 || b == 0xc2 || b == 0xc3) {
            ++position_;
        } else if ((b & 0xf0) == 0x80 || b == 0xde || b == 0xdf) {
            // An entry is two values, a key and its value, and either may itself be nested.
            pending += 2ull * ReadMapHeader();
        } else if ((b & 0xf0) == 0x90 || b == 0xdc || b == 0xdd) {
            pending += ReadArrayHeader();
        } else if ((b & 0xe0) == 0xa0 || (b >= 0xd9 && b <= 0xdb)) {
            ReadString();
        } else if (b >= 0xc4 && b <= 0xc6) {
            ++position_;
            // Binary data: the inner call reads a length of 1, 2 or 4 bytes and the outer one
            // steps over that many.
            ReadRaw(ReadBigEndian(b == 0xc4 ? 1 : b == 0xc5 ? 2 : 4));
        } else if (NextIsExtension()) {
            ReadRaw(ReadExtensionHeader().length);
        } else if (b == 0xca || b == 0xcb) {
            ++position_;
            ReadRaw(b == 0xca ? 4 : 8);
        } else if (b >= 0xcc && b <= 0xd3) {
            ReadInteger();
        } else {
            FailType("a value");  // 0xc1 is never used
        }
    }
}

}  // namespace messagepack
