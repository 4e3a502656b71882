#pragma once
// Raised when bytes do not hold the value being read: truncated data, a wrong value type, a
// length or count that the remaining bytes cannot hold, or a damaged compressed block.

#include <stdexcept>

namespace messagepack {

class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace messagepack
