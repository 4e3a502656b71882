#pragma once
// A stable copy of a list of owned engine objects (components, children), taken before callbacks
// run over it, so a callback that adds, removes or reorders entries neither skips nor repeats one.
// It holds raw pointers: nothing the runtime destroys is freed before the end of the frame, and an
// entry moved elsewhere stays owned by its new place. Up to N entries live inline (no allocation on
// the frame's hot paths: pool recycles switch objects on and off every few frames).

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

template <class T, std::size_t N = 8>
class Snapshot {
public:
    explicit Snapshot(const std::vector<std::shared_ptr<T>>& source) : size_(source.size()) {
        T** out = inline_.data();
        if (size_ > N) {
            heap_.resize(size_);
            out = heap_.data();
        }
        for (std::size_t i = 0; i < size_; ++i) {
            out[i] = source[i].get();
        }
    }
    Snapshot(const Snapshot&) = delete;
    Snapshot& operator=(const Snapshot&) = delete;

    T* const* begin() const { return size_ > N ? heap_.data() : inline_.data(); }
    T* const* end() const { return begin() + size_; }
    std::size_t size() const { return size_; }

private:
    std::size_t size_;
    std::array<T*, N> inline_{};
    std::vector<T*> heap_;
};

}  // namespace engine
