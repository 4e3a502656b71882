// The serializer's LZ4 wrapper threshold: payloads under 64 bytes stay plain, larger ones are
// wrapped, and both read back.

#include <gtest/gtest.h>

#include "ByteHelpers.h"
#include "framework/data/messagepack/Serializer.h"

namespace frameworktest {
namespace {

TEST(SerializerTest, PayloadsUnderTheThresholdStayPlain) {
    const auto options = messagepack::SerializerOptions::Standard().WithCompression(
        messagepack::Compression::Lz4Block);
    struct Case {
        size_t elements;  // one-byte integers after a three-byte array header
        bool wrapped;
    };
    const Case cases[] = {{60, false}, {61, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.elements);
        const std::vector<int32_t> list(c.elements, 1);
        const Bytes bytes = messagepack::Serializer::Serialize(list, options);
        const Bytes plain =
            Cat({{0xdc, 0x00, static_cast<uint8_t>(c.elements)}, Bytes(c.elements, 1)});
        if (c.wrapped) {
            ASSERT_GE(bytes.size(), 8u);
            EXPECT_EQ(Bytes(bytes.begin() + 2, bytes.begin() + 8),
                      Cat({{99, 0xd2}, BigEndian32(static_cast<uint32_t>(plain.size()))}));
        } else {
            EXPECT_EQ(bytes, plain);
        }
        EXPECT_EQ(messagepack::Serializer::Deserialize<std::vector<int32_t>>(bytes, options), list);
    }
}

}  // namespace
}  // namespace frameworktest
