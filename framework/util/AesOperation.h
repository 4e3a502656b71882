#pragma once
// Text encryption for the encrypted JSON saves: AES in CBC mode with PKCS#7 padding, carried as
// standard Base64 text (with '=' padding, no line breaks).
//
// The initialisation vector is 16 zero bytes. That is the saves' file format: every file written
// so far was made with it, and a random vector would need a new layout to carry it. The price is
// that equal texts under one key give equal files, and a file's first blocks show where two saves
// begin alike; the saves are meant to keep casual edits out, not to hide them from an analyst.
//
// The key is the bytes of the key text as given (UTF-8): 16, 24 or 32 bytes select AES-128, -192
// or -256. Stateless; every call may run on any thread.

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// Raised when a cipher text cannot be turned back into text. The message names the cause and
// never holds key or text.
class DecryptionError : public std::runtime_error {
public:
    enum class Cause {
        BadBase64,   // a character outside the Base64 alphabet, or a misplaced or short group
        Truncated,   // no block at all, or the bytes do not fill whole 16-byte blocks
        BadPadding,  // the last block does not end in PKCS#7 padding: a wrong key or damage
        NotText,     // the padding held but the bytes are not UTF-8: a wrong key or damage
    };

    DecryptionError(Cause cause, const std::string& message)
        : std::runtime_error(message), cause_(cause) {}

    Cause GetCause() const { return cause_; }

private:
    Cause cause_;
};

class AesOperation {
public:
    AesOperation() = delete;

    // Base64 text of the encryption of plainText's bytes. ArgumentError when the key is not 16,
    // 24 or 32 bytes (the message gives its length, never its bytes) or when plainText is not
    // UTF-8. A text that begins with a byte-order mark keeps it, but DecryptString drops it.
    static std::string EncryptString(std::string_view key, std::string_view plainText);
    // The text that EncryptString encrypted, without one leading byte-order mark if the text had
    // one. ASCII spaces, tabs and line breaks in cipherText are skipped. ArgumentError for a bad
    // key length, DecryptionError for everything wrong with cipherText.
    static std::string DecryptString(std::string_view key, std::string_view cipherText);

    // The raw cipher of EncryptString, without Base64: a whole number of blocks, at least one.
    static std::vector<uint8_t> EncryptBytes(std::string_view key,
                                             std::span<const uint8_t> plainBytes);
    // The inverse of EncryptBytes; DecryptionError with Truncated or BadPadding.
    static std::vector<uint8_t> DecryptBytes(std::string_view key,
                                             std::span<const uint8_t> cipherBytes);

    // ArgumentError unless the key is 16, 24 or 32 bytes; the message gives its length only.
    static void CheckKey(std::string_view key);

    // Standard Base64 with '=' padding and no line breaks.
    static std::string ToBase64(std::span<const uint8_t> bytes);
    // The inverse of ToBase64; ASCII spaces, tabs and line breaks are skipped. DecryptionError
    // with BadBase64 for anything else outside the alphabet, a '=' before the end, or a text
    // whose length is not a whole number of four-character groups.
    static std::vector<uint8_t> FromBase64(std::string_view text);
};
