#pragma once
// A MessagePack writer into a growing byte buffer. Each call writes one exact form: integers and
// headers in their smallest form, floats always as float 32, so that encoded files are stable
// byte for byte.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace messagepack {

class Writer {
public:
    void WriteNil();
    void WriteBoolean(bool value);
    // The smallest integer form that holds the value (positive or negative fixint, 8, 16, 32 bit).
    void WriteInt32(int32_t value);
    // Always the five bytes 0xd2 and the value big-endian.
    void WriteFixedInt32(int32_t value);
    // Always float 32 (0xca and the IEEE 754 single big-endian), whole numbers included.
    void WriteFloat32(float value);
    // A string header in its smallest form, then the bytes.
    void WriteString(std::string_view text);
    void WriteMapHeader(uint32_t count);
    void WriteArrayHeader(uint32_t count);
    // The extension header in its smallest form for `length` data bytes, then the type byte.
    void WriteExtensionHeader(int8_t type, uint32_t length);
    // Bytes as they are.
    void WriteRaw(std::span<const uint8_t> bytes);

    const std::vector<uint8_t>& Bytes() const { return bytes_; }
    // Hands the buffer over and leaves the writer empty.
    std::vector<uint8_t> TakeBytes() { return std::move(bytes_); }

private:
    std::vector<uint8_t> bytes_;
};

}  // namespace messagepack
