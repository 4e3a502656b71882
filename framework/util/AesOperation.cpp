/*
 * Encrypts and decrypts with AES in CBC mode through OpenSSL's EVP interface, with Base64 as the
 * text form. EncryptString checks the text, encrypts its bytes and encodes them. DecryptString
 * goes the other way and checks the key, the Base64, the block length, the padding and the
 * resulting text in that order, so the first failing stage decides the error. Both directions
 * share RunCipher. Its starting vector is fixed, so the same key and text give the same cipher
 * text each time.
 */
#include "framework/util/AesOperation.h"

#include <openssl/evp.h>

#include <algorithm>
#include <array>
#include <memory>

#include "engine/core/Errors.h"

namespace {

constexpr size_t kBlockBytes = 16;
// EVP counts in int; long texts go through in pieces of these sizes. The Base64 pieces are whole
// groups (3 bytes to 4 characters), so the pieces join into one text.
constexpr size_t kCipherPieceBytes = size_t{1} << 20;
constexpr size_t kBase64PieceBytes = 3 * (size_t{1} << 18);
// 786,432 bytes become 1,048,576 characters, which fits EVP's int lengths.
constexpr size_t kBase64PieceChars = kBase64PieceBytes / 3 * 4;

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The length counts bytes, not characters: a key with letters outside ASCII is longer in UTF-8
// than it looks.
const EVP_CIPHER* CipherFor(std::string_view key) {
    switch (key.size()) {
        case 16:
            return EVP_aes_128_cbc();
        case 24:
            return EVP_aes_192_cbc();
        case 32:
            return EVP_aes_256_cbc();
        default:
            throw engine::ArgumentError("AesOperation: the key is " + std::to_string(key.size()) +
                                        " bytes long; it must be 16, 24 or 32 bytes");
    }
}

struct ContextDeleter {
    // Frees the context on each way out of RunCipher, the throws included.
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using Context = std::unique_ptr<EVP_CIPHER_CTX, ContextDeleter>;

// A fault of the library itself (no memory), not of the input.
[[noreturn]] void ThrowLibraryFailure(const char* step) {
    throw engine::Exception(std::string("AesOperation: the cipher library failed to ") + step);
}

// Encrypts (or decrypts) bytes under key with the zero vector and PKCS#7 padding. Returns false
// only when the padding check of a decryption fails.
bool RunCipher(std::string_view key, std::span<const uint8_t> input, bool encrypt,
               std::vector<uint8_t>& output) {
    // Must come before the start call: OpenSSL reads as many key bytes as the cipher needs and is
    // not told how many the view holds.
    const EVP_CIPHER* cipher = CipherFor(key);
    const std::array<unsigned char, kBlockBytes> zeroVector{};
    Context context(EVP_CIPHER_CTX_new());
    if (!context || EVP_CipherInit_ex(context.get(), cipher, nullptr,
                                      reinterpret_cast<const unsigned char*>(key.data()),
                                      zeroVector.data(), encrypt ? 1 : 0) != 1) {
        ThrowLibraryFailure("start");
    }
    // Padding adds 1 to 16 bytes, so one spare block is enough: 5 bytes encrypt to 16, 16 bytes to
    // 32, and an empty input to 16. The last resize trims the rest.
    output.resize(input.size() + kBlockBytes);
    size_t written = 0;
    for (size_t done = 0; done < input.size();) {
        const size_t piece = std::min(kCipherPieceBytes, input.size() - done);
        int produced = 0;
        if (EVP_CipherUpdate(context.get(), output.data() + written, &produced, input.data() + done,
                             static_cast<int>(piece)) != 1) {
            ThrowLibraryFailure("run");
        }
        done += piece;
        // Output can lag behind input, as decryption holds back the last block for the padding
        // check. So the write position follows what was produced, not what was read.
        written += static_cast<size_t>(produced);
    }
    int produced = 0;
    if (EVP_CipherFinal_ex(context.get(), output.data() + written, &produced) != 1) {
        // DecryptBytes has already made sure of whole blocks, so a failure here points to the
        // padding. It is returned and not thrown, which lets the caller name the cause.
        if (!encrypt) {
            return false;
        }
        ThrowLibraryFailure("finish");
    }
    output.resize(written + static_cast<size_t>(produced));
    return true;
}

// True when text is well-formed UTF-8: shortest forms only, no surrogates, nothing above
// U+10FFFF.
bool IsUtf8(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        size_t length = 0;
        // These bounds apply to the second byte only; later ones span 80 to BF. E0 80 80 is
        // refused because E0 needs at least A0 next (overlong form), ED A0 80 because ED allows at
        // most 9F (surrogate), and F4 90 80 80 because it lies above U+10FFFF.
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            low = lead == 0xE0 ? 0xA0 : 0x80;
            high = lead == 0xED ? 0x9F : 0xBF;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            low = lead == 0xF0 ? 0x90 : 0x80;
            high = lead == 0xF4 ? 0x8F : 0xBF;
        } else {
            // Bytes 80 to BF only continue a character, C0 and C1 could only begin overlong forms,
            // and F5 to FF never occur in UTF-8.
            return false;
        }
        // A character cut off at the end fails here, before the loop below would read past the
        // text. The subtraction cannot wrap, as i is below the size.
        if (text.size() - i < length) {
            return false;
        }
        for (size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            const unsigned char min = k == 1 ? low : 0x80;
            const unsigned char max = k == 1 ? high : 0xBF;
            if (next < min || next > max) {
                return false;
            }
        }
        i += length;
    }
    return true;
}

bool IsSkippedSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool IsBase64Letter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
           c == '/';
}

[[noreturn]] void ThrowBadBase64(const std::string& why) {
    throw DecryptionError(DecryptionError::Cause::BadBase64,
                          "AesOperation: the cipher text is not Base64: " + why);
}

}  // namespace

std::string AesOperation::EncryptString(std::string_view key, std::string_view plainText) {
    // DecryptString refuses a result that is not UTF-8, so such text is turned away before it is
    // encrypted.
    if (!IsUtf8(plainText)) {
        throw engine::ArgumentError("AesOperation: the text to encrypt is not UTF-8");
    }
    const auto* bytes = reinterpret_cast<const uint8_t*>(plainText.data());
    return ToBase64(EncryptBytes(key, {bytes, plainText.size()}));
}

std::string AesOperation::DecryptString(std::string_view key, std::string_view cipherText) {
    CheckKey(key);  // a bad key is the caller's fault, whatever the text holds
    const std::vector<uint8_t> bytes = DecryptBytes(key, FromBase64(cipherText));
    std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // A wrong key can leave valid padding by chance, for example a last byte of 01, so passing the
    // padding check does not prove the key right.
    if (!IsUtf8(text)) {
        throw DecryptionError(DecryptionError::Cause::NotText,
                              "AesOperation: the decrypted bytes are not UTF-8 text (a wrong key "
                              "or a damaged cipher text)");
    }
    // EncryptString keeps a leading mark, so a text that begins with one comes back without it.
    if (text.starts_with(kByteOrderMark)) {
        text.remove_prefix(kByteOrderMark.size());
    }
    return std::string(text);
}

std::vector<uint8_t> AesOperation::EncryptBytes(std::string_view key,
                                                std::span<const uint8_t> plainBytes) {
    std::vector<uint8_t> cipher;
    // The result needs no check: false is for decryption only, and other failures throw.
    RunCipher(key, plainBytes, true, cipher);
    return cipher;
}

std::vector<uint8_t> AesOperation::DecryptBytes(std::string_view key,
                                                std::span<const uint8_t> cipherBytes) {
    CheckKey(key);
    // Padding turns even an empty text into one full block, so zero bytes cannot be a whole cipher
    // text. With 20 bytes, 4 are left over and the text is refused.
    if (cipherBytes.empty() || cipherBytes.size() % kBlockBytes != 0) {
        throw DecryptionError(
            DecryptionError::Cause::Truncated,
            "AesOperation: the cipher text is truncated: " + std::to_string(cipherBytes.size()) +
                " bytes do not fill whole 16-byte blocks");
    }
    std::vector<uint8_t> plain;
    if (!RunCipher(key, cipherBytes, false, plain)) {
        throw DecryptionError(DecryptionError::Cause::BadPadding,
                              "AesOperation: the cipher text does not end in valid padding (a "
                              "wrong key or a damaged cipher text)");
    }
    return plain;
}

void AesOperation::CheckKey(std::string_view key) {
    // Called only for its throw on a wrong length; the cipher it returns is not used.
    CipherFor(key);
}

std::string AesOperation::ToBase64(std::span<const uint8_t> bytes) {
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters, and no bytes give an
    // empty text.
    std::string text((bytes.size() + 2) / 3 * 4, '\0');
    auto* out = reinterpret_cast<unsigned char*>(text.data());
    for (size_t done = 0; done < bytes.size();) {
        // Only the last piece can be shorter than a whole number of groups, so '=' appears only at
        // the end.
        const size_t piece = std::min(kBase64PieceBytes, bytes.size() - done);
        // Each piece ends with a NUL, which the next piece (or the string's own end) overwrites.
        out += EVP_EncodeBlock(out, bytes.data() + done, static_cast<int>(piece));
        done += piece;
    }
    return text;
}

std::vector<uint8_t> AesOperation::FromBase64(std::string_view text) {
    std::string letters;
    letters.reserve(text.size());
    for (const char c : text) {
        if (!IsSkippedSpace(c)) {
            letters.push_back(c);
        }
    }
    // Counted after the spaces are dropped, so text wrapped over several lines is accepted.
    if (letters.size() % 4 != 0) {
        ThrowBadBase64(std::to_string(letters.size()) +
                       " characters do not make whole groups of four");
    }
    // At most two trailing '=' count as padding. A third, or one further forward, is refused by
    // the letter check below.
    size_t padding = 0;
    while (padding < 2 && padding < letters.size() &&
           letters[letters.size() - 1 - padding] == '=') {
        ++padding;
    }
    for (size_t i = 0; i + padding < letters.size(); ++i) {
        if (!IsBase64Letter(letters[i])) {
            // The position counts from zero in the text without its spaces, so it can differ from
            // the place in the caller's text.
            ThrowBadBase64("unexpected character at position " + std::to_string(i));
        }
    }
    // Three bytes for each group, padding included: "TQ==" first gives 3 bytes and is then cut by
    // 2, leaving 1.
    std::vector<uint8_t> bytes(letters.size() / 4 * 3);
    for (size_t done = 0; done < letters.size(); done += kBase64PieceChars) {
        const size_t piece = std::min(kBase64PieceChars, letters.size() - done);
        const auto* in = reinterpret_cast<const unsigned char*>(letters.data() + done);
        if (EVP_DecodeBlock(bytes.data() + done / 4 * 3, in, static_cast<int>(piece)) < 0) {
            ThrowBadBase64("the decoder refused it");
        }
    }
    // EVP_DecodeBlock decodes each '=' as a zero byte.
    bytes.resize(bytes.size() - padding);
    return bytes;
}
