// The save cipher: published known answers, padding lengths, keys, the byte-order mark, and the
// typed failures of a text that cannot be decrypted.

#include "framework/util/AesOperation.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Errors.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using Cause = DecryptionError::Cause;

// Reads two digits per step, so "a9a1" becomes the bytes 169 and 161. An odd last digit is dropped
// and an empty text gives an empty vector. A pair that does not start with a hex digit makes
// std::stoi throw.
std::vector<uint8_t> FromHex(std::string_view hex) {
    std::vector<uint8_t> bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes.push_back(
            static_cast<uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    }
    return bytes;
}

// Copies by range, so zero bytes stay in the string and count towards its length. The hex keys
// depend on this because several consist of zeros only.
std::string AsText(const std::vector<uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

// A literal passed here ends at its first NUL, as the view measures it that way; "\xFF\xFE bytes"
// gives eight bytes.
std::vector<uint8_t> AsBytes(std::string_view text) {
    return std::vector<uint8_t>(text.begin(), text.end());
}

const std::string kKey16 = "0123456789abcdef";
// Its first half equals kKey16, so the two keys differ in length rather than in their opening
// bytes.
const std::string kKey32 = "0123456789abcdef0123456789abcdef";

// Runs fn and returns the cause of the DecryptionError it raises; fails the test otherwise.
template <class Fn>
std::optional<Cause> CauseOf(Fn&& fn) {
    // Handlers are tried in order, so the one for DecryptionError stands before the general one.
    // An error of another type is reported with its own message instead of ending the test.
    try {
        fn();
    } catch (const DecryptionError& error) {
        return error.GetCause();
    } catch (const std::exception& error) {
        ADD_FAILURE() << "unexpected " << error.what();
        return std::nullopt;
    }
    // Reached only when fn returned normally. The empty optional also differs from every Cause, so
    // a caller's comparison fails as well.
    ADD_FAILURE() << "no error was raised";
    return std::nullopt;
}

// AESAVS known answers for CBC (GFSbox, KeySbox and VarTxt, first count of each where not noted),
// whose vector is all zero. With PKCS#7 a whole block of plain bytes is followed by a whole
// block of padding, so the first cipher block is the published one.
struct KnownAnswer {
    const char* name;
    // 32, 48 or 64 digits, for keys of 16, 24 or 32 bytes.
    const char* keyHex;
    const char* plainHex;
    const char* cipherHex;
    const char* cipherBase64;  // the published block in Base64
};

// The order matters: KeyOfZeroBytesWorksThroughTheTextCalls takes the KeySbox128 row by its index
// 3, so a row inserted above it would change what that test encrypts.
const KnownAnswer kKnownAnswers[] = {
    {"GFSbox128 #0", "00000000000000000000000000000000", "f34481ec3cc627bacd5dc3fb08f273e6",
     "0336763e966d92595a567cc9ce537f5e", "AzZ2PpZtkllaVnzJzlN/Xg=="},
    {"GFSbox128 #1", "00000000000000000000000000000000", "9798c4640bad75c7c3227db910174e72",
     "a9a1631bf4996954ebc093957b234589", "qaFjG/SZaVTrwJOVeyNFiQ=="},
    {"GFSbox128 #2", "00000000000000000000000000000000", "96ab5c2ff612d9dfaae8c31f30c42168",
     "ff4f8391a6a40ca5b25d23bedd44a597", "/0+DkaakDKWyXSO+3USllw=="},
    {"KeySbox128", "10a58869d74be5a374cf867cfb473859", "00000000000000000000000000000000",
     "6d251e6944b051e04eaa6fb4dbf78465", "bSUeaUSwUeBOqm+02/eEZQ=="},
    {"VarTxt128", "00000000000000000000000000000000", "80000000000000000000000000000000",
     "3ad78e726c1ec02b7ebfe92b23d9ec34", "OteOcmwewCt+v+krI9nsNA=="},
    {"GFSbox192", "000000000000000000000000000000000000000000000000",
     "1b077a6af4b7f98229de786d7516b639", "275cfc0413d8ccb70513c3859b1d0f72",
     "J1z8BBPYzLcFE8OFmx0Pcg=="},
    {"GFSbox256 #0", "0000000000000000000000000000000000000000000000000000000000000000",
     "014730f80ac625fe84f026c60bfd547d", "5c9d844ed46f9885085e5d6a4f94c7d7",
     "XJ2ETtRvmIUIXl1qT5TH1w=="},
    {"GFSbox256 #1", "0000000000000000000000000000000000000000000000000000000000000000",
     "0b24af36193ce4665f2825d7b4749c98", "a9ff75bd7cf6613d3731c77c3b6d0c04",
     "qf91vXz2YT03Mcd8O20MBA=="},
    {"KeySbox256", "c47b0294dbbbee0fec4757f22ffeee3587ca4730c3d33b691df38bab076bc558",
     "00000000000000000000000000000000", "46f2fb342d6f0ab477476fc501242c5f",
     "RvL7NC1vCrR3R2/FASQsXw=="},
    {"VarTxt256", "0000000000000000000000000000000000000000000000000000000000000000",
     "80000000000000000000000000000000", "ddc6bf790c15760d8d9aeb6f9a75fd4e",
     "3ca/eQwVdg2NmutvmnX9Tg=="},
};

TEST(AesOperationTest, MatchesPublishedKnownAnswersWithTheZeroVector) {
    for (const KnownAnswer& vector : kKnownAnswers) {
        SCOPED_TRACE(vector.name);
        const std::string key = AsText(FromHex(vector.keyHex));
        const std::vector<uint8_t> plain = FromHex(vector.plainHex);
        const std::vector<uint8_t> published = FromHex(vector.cipherHex);

        const std::vector<uint8_t> cipher = AesOperation::EncryptBytes(key, plain);
        // An ASSERT, because the next line reads 16 bytes from the start and must not run past a
        // shorter result.
        ASSERT_EQ(cipher.size(), 32u);
        // In CBC the first plain block is XORed with the vector, and zeros leave it unchanged, so
        // this block is plain AES of the input. The second block depends on the first and has no
        // published value here; the round trip below covers it.
        EXPECT_EQ(std::vector<uint8_t>(cipher.begin(), cipher.begin() + 16), published);
        EXPECT_EQ(AesOperation::DecryptBytes(key, cipher), plain);

        // Base64 is checked against the published block itself, so a fault in the cipher cannot
        // hide or cause a failure here.
        EXPECT_EQ(AesOperation::ToBase64(published), vector.cipherBase64);
        EXPECT_EQ(AesOperation::FromBase64(vector.cipherBase64), published);
        // The first 15 bytes fill the first 20 characters of the file's text on their own.
        EXPECT_EQ(AesOperation::ToBase64(cipher).substr(0, 20),
                  std::string(vector.cipherBase64).substr(0, 20));
    }
}

// EncryptString accepts only UTF-8, which rules out rows such as GFSbox128 #0, whose plain bytes
// start with F3 44. The key used here is not valid UTF-8 either, yet it is accepted: a key is
// judged by its byte count.
TEST(AesOperationTest, KeyOfZeroBytesWorksThroughTheTextCalls) {
    // The key sbox answers encrypt sixteen NUL characters, which are UTF-8 text.
    const KnownAnswer& vector = kKnownAnswers[3];
    const std::string key = AsText(FromHex(vector.keyHex));
    // The count constructor keeps all sixteen NULs; a string built from a literal would end at the
    // first.
    const std::string plain(16, '\0');
    const std::string cipherText = AesOperation::EncryptString(key, plain);
    EXPECT_EQ(cipherText.substr(0, 20), std::string(vector.cipherBase64).substr(0, 20));
    EXPECT_EQ(AesOperation::DecryptString(key, cipherText), plain);
}

TEST(AesOperationTest, PaddingFillsTheLastBlockForEveryLength) {
    struct Case {
        size_t length;
        size_t cipherBytes;
    };
    // Padding adds 1 to 16 bytes, so the size is (length / 16 + 1) * 16: 15 gives 16, 16 gives 32,
    // 31 gives 32. The empty text still takes one block.
    const Case cases[] = {{0, 16}, {1, 16}, {15, 16}, {16, 32}, {17, 32}, {31, 32}, {32, 48}};
    // The three sizes select AES-128, AES-192 and AES-256. The block stays 16 bytes in each, so
    // one table serves them all.
    for (const std::string& key : {kKey16, std::string(24, 'k'), kKey32}) {
        for (const Case& c : cases) {
            SCOPED_TRACE("key of " + std::to_string(key.size()) + ", text of " +
                         std::to_string(c.length));
            const std::string plain(c.length, 'x');
            const std::string cipherText = AesOperation::EncryptString(key, plain);
            EXPECT_EQ(AesOperation::FromBase64(cipherText).size(), c.cipherBytes);
            // Every started group of three bytes takes four characters: 16 bytes give 24, 32 give
            // 44 and 48 give 64. An exact match also leaves no room for line breaks.
            EXPECT_EQ(cipherText.size(), (c.cipherBytes + 2) / 3 * 4);
            EXPECT_EQ(AesOperation::DecryptString(key, cipherText), plain);
        }
    }
}

TEST(AesOperationTest, RoundTripsUtf8AndTextsLongerThanOnePieceOfWork) {
    // Covers sequences of two, three and four bytes, ending with U+10FFFF, the last code point
    // UTF-8 may encode.
    const std::string mixed =
        "Ente \xC3\xA9t\xC3\xA9 \xE2\x82\xAC \xF0\x9F\xA6\x86 \xF4\x8F\xBF\xBF";
    EXPECT_EQ(AesOperation::DecryptString(kKey32, AesOperation::EncryptString(kKey32, mixed)),
              mixed);

    // Over 2 MiB: the cipher and both Base64 directions work through it in pieces.
    std::string large;
    // Running numbers instead of one repeated character make a lost, doubled or swapped piece
    // change the text. The loop stops at the first size of at least 2,097,159 bytes.
    for (int i = 0; large.size() < (size_t{2} << 20) + 7; ++i) {
        large += std::to_string(i) + ',';
    }
    const std::string cipherText = AesOperation::EncryptString(kKey32, large);
    EXPECT_EQ(cipherText.find('\n'), std::string::npos);
    EXPECT_EQ(AesOperation::DecryptString(kKey32, cipherText), large);
}

// The equality holds because the vector is fixed rather than drawn for each call; a random one
// would make the first expectation fail.
TEST(AesOperationTest, SameTextAndKeyGiveTheSameCipherText) {
    const std::string json = R"({"coins":12,"name":"Ann"})";
    EXPECT_EQ(AesOperation::EncryptString(kKey32, json), AesOperation::EncryptString(kKey32, json));
    EXPECT_NE(AesOperation::EncryptString(kKey32, json), AesOperation::EncryptString(kKey16, json));
}

TEST(AesOperationTest, DecryptionDropsOneLeadingByteOrderMark) {
    const std::string bom = "\xEF\xBB\xBF";
    struct Case {
        std::string plain;
        std::string decrypted;
    };
    // Only a mark at the very start goes, and only once: of two marks the second stays, and one
    // after the "x" is kept. A text that is just the mark decrypts to an empty string, not to an
    // error.
    const Case cases[] = {
        {bom + R"({"a":1})", R"({"a":1})"},
        {bom + bom + "x", bom + "x"},
        {"x" + bom, "x" + bom},
        {bom, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.decrypted);
        EXPECT_EQ(AesOperation::DecryptString(kKey16, AesOperation::EncryptString(kKey16, c.plain)),
                  c.decrypted);
    }
}

TEST(AesOperationTest, KeyMustBe16Or24Or32BytesOfItsUtf8Text) {
    const std::string cipherText = AesOperation::EncryptString(kKey16, "text");
    // Lengths just beside the accepted ones, plus the empty key.
    for (const size_t length : {0u, 15u, 17u, 31u, 33u}) {
        SCOPED_TRACE(length);
        const std::string key(length, 'k');
        const std::string named = "is " + std::to_string(length) + " bytes long";
        // A try block instead of EXPECT_THROW, because the message is checked too: it has to state
        // the length, as in "is 15 bytes long".
        try {
            AesOperation::EncryptString(key, "text");
            ADD_FAILURE() << "encryption took the key";
        } catch (const engine::ArgumentError& error) {
            EXPECT_THAT(error.what(), HasSubstr(named));
        }
        // A bad key is named before anything of the text is looked at.
        EXPECT_THROW(AesOperation::DecryptString(key, cipherText), engine::ArgumentError);
        // '!' is outside the Base64 alphabet, so decoding first would raise a DecryptionError with
        // BadBase64 instead.
        EXPECT_THROW(AesOperation::DecryptString(key, "!!"), engine::ArgumentError);
    }
    // Eight two-byte letters make a 16-byte key although the text has eight characters.
    std::string accented;
    for (int i = 0; i < 8; ++i) {
        accented += "\xC3\xA9";
    }
    EXPECT_EQ(AesOperation::DecryptString(accented, AesOperation::EncryptString(accented, "t")),
              "t");
    // Nine characters but 8 + 2 = 10 bytes, so the key is refused.
    EXPECT_THROW(AesOperation::EncryptString(std::string(8, 'k') + "\xC3\xA9", "t"),
                 engine::ArgumentError);
}

TEST(AesOperationTest, RefusesToEncryptBytesThatAreNotUtf8) {
    // Each entry breaks a different UTF-8 rule. Decoded without checks, C0 AF would be 0x2F, ED A0
    // 80 would be U+D800 and F4 90 80 80 would be U+110000.
    const char* const cases[] = {
        "\xFF",              // never a UTF-8 byte
        "a\x80",             // a continuation with no lead
        "\xC0\xAF",          // overlong '/'
        "\xE2\x82",          // cut short
        "\xED\xA0\x80",      // a surrogate
        "\xF4\x90\x80\x80",  // above U+10FFFF
    };
    for (const char* text : cases) {
        // PrintToString escapes the bytes, which keeps the trace readable for text that is not
        // UTF-8.
        SCOPED_TRACE(::testing::PrintToString(std::string(text)));
        EXPECT_THROW(AesOperation::EncryptString(kKey16, text), engine::ArgumentError);
    }
}

TEST(AesOperationTest, Base64SkipsLineBreaksAndSpaces) {
    // 25 bytes pad to 32 and give 44 characters. Breaks follow characters 10, 20, 30 and 40, so
    // some fall inside a group of four and the decoder has to carry a partial group across them.
    const std::string cipherText = AesOperation::EncryptString(kKey16, "a longer text, two blocks");
    std::string spaced;
    for (size_t i = 0; i < cipherText.size(); ++i) {
        spaced += cipherText[i];
        if (i % 10 == 9) {
            spaced += "\r\n";
        }
    }
    EXPECT_EQ(AesOperation::DecryptString(kKey16, " " + spaced + "\t\n"),
              "a longer text, two blocks");
}

TEST(AesOperationTest, CipherTextThatCannotBeDecryptedNamesTheCause) {
    const std::string plain = "thirty-one bytes of plain text.";  // padded with a single 0x01
    ASSERT_EQ(plain.size(), 31u);
    const std::string good = AesOperation::EncryptString(kKey16, plain);
    std::vector<uint8_t> flipped = AesOperation::FromBase64(good);
    // CBC XORs each decrypted block with the cipher block before it. Flipping the lowest bit of
    // byte 15 therefore flips the same bit of plain byte 31, and 0x00 is no valid padding count.
    flipped[15] ^= 0x01;  // turns the padding byte of the next block into 0x00
    std::vector<uint8_t> cut = AesOperation::FromBase64(good);
    // 30 bytes are not a multiple of 16, so this fails on length before any padding is read.
    cut.resize(30);
    std::vector<uint8_t> firstBlock = AesOperation::FromBase64(good);
    // One whole block passes the length check, but its last plain byte is the 's' of "bytes", 0x73
    // or 115, far above the largest padding count of 16.
    firstBlock.resize(16);
    // EncryptBytes takes any bytes, which is how a cipher text with sound padding but no valid
    // UTF-8 inside can be made.
    const std::string notText =
        AesOperation::ToBase64(AesOperation::EncryptBytes(kKey16, AsBytes("\xFF\xFE bytes")));

    struct Case {
        const char* name;
        std::string key;
        std::string cipherText;
        Cause cause;
    };
    // A wrong key yields noise whose last byte could by chance pass as padding. Keys, vector and
    // text are fixed here, so the outcome is the same on each run; changing any of them may change
    // the cause of those rows.
    const Case cases[] = {
        {"a character outside the alphabet", kKey16, "AAA$AAAA", Cause::BadBase64},
        {"a group cut short", kKey16, good.substr(0, good.size() - 1), Cause::BadBase64},
        {"padding before the end", kKey16, "AA==AAAA", Cause::BadBase64},
        {"only padding", kKey16, "====", Cause::BadBase64},
        {"three padding characters", kKey16, "A===", Cause::BadBase64},
        {"URL-safe letters", kKey16, "ab-_", Cause::BadBase64},
        {"nothing at all", kKey16, "", Cause::Truncated},
        {"only spaces", kKey16, " \n", Cause::Truncated},
        {"not whole blocks", kKey16, AesOperation::ToBase64(cut), Cause::Truncated},
        {"a 15-byte text", kKey16, AesOperation::ToBase64(std::vector<uint8_t>(15)),
         Cause::Truncated},
        {"the last block dropped", kKey16, AesOperation::ToBase64(firstBlock), Cause::BadPadding},
        {"a changed bit", kKey16, AesOperation::ToBase64(flipped), Cause::BadPadding},
        {"a wrong key", "fedcba9876543210", good, Cause::BadPadding},
        {"a wrong key of another length", kKey32, good, Cause::BadPadding},
        {"bytes that are not text", kKey16, notText, Cause::NotText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CauseOf([&] { AesOperation::DecryptString(c.key, c.cipherText); }), c.cause);
        // Decrypts a second time because CauseOf hands back only the cause, and the message is
        // needed here. A call that raises nothing was already reported above.
        try {
            AesOperation::DecryptString(c.key, c.cipherText);
        } catch (const DecryptionError& error) {
            EXPECT_THAT(error.what(), Not(HasSubstr(c.key)));
            // These words end the plain text of most rows, so the message must not quote what was
            // decrypted. An error worded with "plain text" would fail as well.
            EXPECT_THAT(error.what(), Not(HasSubstr("plain text")));
        }
    }
}

}  // namespace
