// The encrypted save helper's reader: any file text decrypts to UTF-8 text or fails with a
// DecryptionError naming its cause, never a crash; and whatever it gives back encrypts and
// decrypts to the same text again.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "framework/util/AesOperation.h"
#include "fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A fixed key of each allowed length, picked by the first byte, so all three cipher widths
    // see the same inputs.
    static const std::string keys[] = {"0123456789abcdef", "0123456789abcdef01234567",
                                       "0123456789abcdef0123456789abcdef"};
    if (size == 0) {
        return 0;
    }
    const std::string& key = keys[data[0] % 3];
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    std::string plain;
    try {
        plain = AesOperation::DecryptString(key, text);
    } catch (const DecryptionError&) {
        return 0;
    }
    // A text that itself starts with a byte-order mark loses it on the way back, as a reader of
    // such files should; every other text comes back whole.
    if (plain.starts_with("\xEF\xBB\xBF")) {
        return 0;
    }
    const std::string again =
        AesOperation::DecryptString(key, AesOperation::EncryptString(key, plain));
    fuzz::Check(again == plain, "a decrypted text survives encryption and decryption");
    return 0;
}
