#pragma once
// An element that can stand for one of its members in an array (a collection entry for its gun).

namespace Torvane::Utilities::General::Array {

template <class T>
class IMemberAccessibleToArray {
public:
    virtual ~IMemberAccessibleToArray() = default;
    virtual T GetMemberForArray() const = 0;
};

}  // namespace Torvane::Utilities::General::Array
