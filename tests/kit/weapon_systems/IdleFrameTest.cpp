// The hub's idle frame (no input, nothing to do) allocates nothing: every step of a held, loaded
// gun runs on the hub's own storage. Counted by replacing the program's operator new and delete
// (malloc and free, which GCC takes for a mismatch once it inlines both into this file).

#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

#include <atomic>
#include <cstdlib>
#include <new>

#include "tests/kit/weapon_systems/WeaponRigFixture.h"

namespace {
std::atomic<bool> gCounting{false};
std::atomic<long> gAllocations{0};
}  // namespace

void* operator new(std::size_t size) {
    if (gCounting.load(std::memory_order_relaxed)) {
        gAllocations.fetch_add(1, std::memory_order_relaxed);
    }
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}
// The no-throw forms too (std::stable_sort takes its buffer through them): left to a sanitizer's
// own, they would hand out memory that the free below does not own.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (gCounting.load(std::memory_order_relaxed)) {
        gAllocations.fetch_add(1, std::memory_order_relaxed);
    }
    return std::malloc(size == 0 ? 1 : size);
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}

namespace kittest {
namespace {

class IdleFrameTest : public WeaponRigTest {};

TEST_F(IdleFrameTest, AnIdleHubFrameAllocatesNothing) {
    BuildRigObjects();
    auto hub = MakeHub(TwoGuns());
    hub->Start();
    Step();
    hub->Update();  // the first frame may find the engine's input on first use

    gAllocations = 0;
    gCounting = true;
    for (int i = 0; i < 10; ++i) {
        hub->Update();
    }
    gCounting = false;
    EXPECT_EQ(gAllocations.load(), 0);
}

}  // namespace
}  // namespace kittest
