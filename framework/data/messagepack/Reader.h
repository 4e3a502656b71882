#pragma once
// A bounded MessagePack reader over a byte span it does not own. Every length and count is
// checked against the bytes that remain before anything is read or allocated, so damaged input
// fails with messagepack::Error (naming the byte offset) instead of reading past the end.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace messagepack {

// An extension value's application type and the length in bytes of the data that follows.
struct ExtensionHeader {
    int8_t type = 0;
    uint32_t length = 0;
};

class Reader {
public:
    // The bytes must outlive the reader and every view it returns.
    explicit Reader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    size_t Position() const { return position_; }
    size_t Remaining() const { return bytes_.size() - position_; }
    // The bytes not read yet.
    std::span<const uint8_t> Rest() const { return bytes_.subspan(position_); }

    // Consumes a nil and returns true when one is next; false (nothing consumed) otherwise.
    bool TryReadNil();
    // The next value is an extension (any of its header forms).
    bool NextIsExtension() const;

    // Headers in any of their forms; return the entry or element count.
    uint32_t ReadMapHeader();
    uint32_t ReadArrayHeader();
    ExtensionHeader ReadExtensionHeader();
    // A string in any of its forms, as a view into the bytes.
    std::string_view ReadString();
    // An integer in any of its forms; an unsigned 64-bit value above the signed range fails.
    int64_t ReadInteger();
    // An integer in any form whose value fits 32 signed bits.
    int32_t ReadInt32();
    // A float 32, a float 64 (narrowed) or any integer.
    float ReadSingle();
    // Only true or false.
    bool ReadBoolean();
    // The next `length` bytes as they are.
    std::span<const uint8_t> ReadRaw(size_t length);
    // Steps over one whole value of any type, nested ones included (without recursion).
    void Skip();

private:
    uint8_t PeekByte() const;
    uint8_t ReadByte();
    uint64_t ReadBigEndian(size_t size);
    [[noreturn]] void Fail(const std::string& what) const;
    [[noreturn]] void FailType(std::string_view expected) const;

    std::span<const uint8_t> bytes_;
    size_t position_ = 0;
};

}  // namespace messagepack
