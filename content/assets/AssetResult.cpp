/*
 * Turns asset errors into text, leaving out the field when its path is empty and putting line
 * breaks only between messages, not after the last.
 */
#include "content/assets/AssetResult.h"

namespace content {

std::string AssetError::Message() const {
    return field.empty() ? file + ": " + reason : file + ": " + field + ": " + reason;
}

std::string DescribeErrors(const std::vector<AssetError>& errors) {
    std::string text;
    for (const AssetError& error : errors) {
        if (!text.empty()) {
            text += '\n';
        }
        text += error.Message();
    }
    return text;
}

}  // namespace content
