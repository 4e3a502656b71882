#include "framework/data/messagepack/Writer.h"

#include <bit>
#include <msgpack/pack.hpp>

namespace messagepack {

namespace {

// The packer's output stream: appends to the writer's buffer.
struct Appender {
    std::vector<uint8_t>* bytes;
    void write(const char* data, size_t size) {
        bytes->insert(bytes->end(), reinterpret_cast<const uint8_t*>(data),
                      reinterpret_cast<const uint8_t*>(data) + size);
    }
};

// The packer only keeps a reference to the stream, so a short-lived one per call costs nothing.
class Packer {
public:
    explicit Packer(std::vector<uint8_t>& bytes) : appender_{&bytes}, packer_(appender_) {}
    msgpack::packer<Appender>* operator->() { return &packer_; }

private:
    Appender appender_;
    msgpack::packer<Appender> packer_;
};

}  // namespace

void Writer::WriteNil() {
    Packer(bytes_)->pack_nil();
}

void Writer::WriteBoolean(bool value) {
    if (value) {
        Packer(bytes_)->pack_true();
    } else {
        Packer(bytes_)->pack_false();
    }
}

void Writer::WriteInt32(int32_t value) {
    Packer(bytes_)->pack_int32(value);
}

void Writer::WriteFixedInt32(int32_t value) {
    Packer(bytes_)->pack_fix_int32(value);
}

void Writer::WriteFloat32(float value) {
    // Written by hand: the packer's float call turns whole numbers into integers, and the file
    // format wants float 32 for every volume and sensitivity.
    const auto bits = std::bit_cast<uint32_t>(value);
    const uint8_t out[5] = {0xca, static_cast<uint8_t>(bits >> 24),
                            static_cast<uint8_t>(bits >> 16), static_cast<uint8_t>(bits >> 8),
                            static_cast<uint8_t>(bits)};
    bytes_.insert(bytes_.end(), out, out + 5);
}

void Writer::WriteString(std::string_view text) {
    Packer packer(bytes_);
    packer->pack_str(static_cast<uint32_t>(text.size()));
    packer->pack_str_body(text.data(), static_cast<uint32_t>(text.size()));
}

void Writer::WriteMapHeader(uint32_t count) {
    Packer(bytes_)->pack_map(count);
}

void Writer::WriteArrayHeader(uint32_t count) {
    Packer(bytes_)->pack_array(count);
}

void Writer::WriteExtensionHeader(int8_t type, uint32_t length) {
    Packer(bytes_)->pack_ext(length, type);
}

void Writer::WriteRaw(std::span<const uint8_t> bytes) {
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
}

}  // namespace messagepack
