#pragma once
// What reading a configuration asset gives: the value, or every problem found, each naming the
// file, the field as a JSON path ("rows[3].initialPoolSize") and the reason.

#include <memory>
#include <string>
#include <vector>

namespace content {

struct AssetError {
    std::string file;    // as given to the reader
    std::string field;   // JSON path; empty when the problem is the whole file
    std::string reason;  // what is wrong, in words

    // "<file>: <field>: <reason>", or "<file>: <reason>" for the whole file.
    std::string Message() const;
};

// Every error's message, one per line.
std::string DescribeErrors(const std::vector<AssetError>& errors);

template <class T>
struct AssetResult {
    // Set only when nothing was wrong.
    std::shared_ptr<T> value;
    // Empty on success.
    std::vector<AssetError> errors;

    bool Ok() const { return value != nullptr; }
    std::string ErrorText() const { return DescribeErrors(errors); }
};

}  // namespace content
