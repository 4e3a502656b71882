// The bounded reader refuses a length or count at its header when the remaining bytes cannot
// hold it, before any element is read or any memory is reserved for it, and an integer that does
// not fit its signed 64-bit result.

#include <cstdint>
#include <functional>
#include <limits>

#include <gtest/gtest.h>

#include "ByteHelpers.h"
#include "framework/data/messagepack/Error.h"
#include "framework/data/messagepack/Reader.h"

namespace frameworktest {
namespace {

TEST(ReaderTest, LengthsAndCountsBeyondTheRemainingBytesFailAtTheHeader) {
    using Read = std::function<void(messagepack::Reader&)>;
    const Read map = [](messagepack::Reader& r) { r.ReadMapHeader(); };
    const Read array = [](messagepack::Reader& r) { r.ReadArrayHeader(); };
    const Read string = [](messagepack::Reader& r) { r.ReadString(); };
    const Read extension = [](messagepack::Reader& r) { r.ReadExtensionHeader(); };
    const Read skip = [](messagepack::Reader& r) { r.Skip(); };
    struct Case {
        const char* name;
        Bytes bytes;
        Read read;
    };
    const Case cases[] = {
        {"fixmap of 2 entries in 3 bytes", {0x82, 0x01, 0x02, 0x03}, map},
        {"map 32 of 2^32-1 entries", {0xdf, 0xff, 0xff, 0xff, 0xff, 0x01, 0x02}, map},
        {"fixarray of 2 elements in 1 byte", {0x92, 0x01}, array},
        {"array 32 of 2^31-1 elements", {0xdd, 0x7f, 0xff, 0xff, 0xff, 0x01}, array},
        {"string 32 of 2^32-1 bytes", {0xdb, 0xff, 0xff, 0xff, 0xff, 'a'}, string},
        {"ext 32 of 2^32-1 bytes", {0xc9, 0xff, 0xff, 0xff, 0xff, 0x63, 0x00}, extension},
        {"bin 8 of 5 bytes in 1", {0xc4, 0x05, 0x00}, skip},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messagepack::Reader reader(c.bytes);
        EXPECT_THROW(c.read(reader), messagepack::Error);
    }
}

TEST(ReaderTest, UnsignedSixtyFourBitIntegersReadUpToTheSignedMaximum) {
    const Bytes largest = {0xcf, 0x7f, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff};
    messagepack::Reader fits(largest);
    EXPECT_EQ(fits.ReadInteger(), std::numeric_limits<int64_t>::max());

    const Bytes beyond = {0xcf, 0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
    messagepack::Reader refused(beyond);
    EXPECT_THROW(refused.ReadInteger(), messagepack::Error);
}

}  // namespace
}  // namespace frameworktest
