/*
 * Tracks free copies as one bit per list position, 64 to a word, where a set bit means free. Each
 * copy carries its position as its watcher slot, so an activation change updates one bit without a
 * search. Slots, bits and list positions must agree: Add extends all three, and Prune rebuilds
 * slots and bits after erasing, because later copies move down.
 */
#include "framework/pool/FreeCopies.h"

#include <algorithm>
#include <bit>
#include <memory>

namespace Vorn::Prefab::Manager {

using engine::GameObject;

namespace {

constexpr std::size_t kBits = 64;
constexpr std::string_view kCloneSuffix = "(Clone)";

// name == templateName + "(Clone)", without building the string.
bool IsCopyName(std::string_view name, std::string_view templateName) {
    return name.size() == templateName.size() + kCloneSuffix.size() &&
           name.starts_with(templateName) && name.ends_with(kCloneSuffix);
}

// Lets go of a copy still in memory (destroyed or not) that this set watches.
void Unwatch(const engine::Ref<GameObject>& copy, const engine::ActivationWatcher* watcher) {
    // The watcher is compared first, so a copy that another set has come to watch is left alone.
    if (std::shared_ptr<GameObject> object = copy.Lock();
        object != nullptr && object->GetActivationWatcher() == watcher) {
        object->SetActivationWatcher(nullptr);
    }
}

}  // namespace

FreeCopies::~FreeCopies() {
    for (const engine::Ref<GameObject>& copy : copies_) {
        Unwatch(copy, this);
    }
}

void FreeCopies::Add(GameObject& copy) {
    const std::size_t slot = copies_.size();
    copies_.emplace_back(&copy);
    copy.SetActivationWatcher(this, static_cast<std::uint32_t>(slot));
    SetFree(slot, !copy.IsActiveInHierarchy());
}

void FreeCopies::Prune() {
    const auto missing = [](const engine::Ref<GameObject>& copy) { return copy.IsMissing(); };
    if (std::none_of(copies_.begin(), copies_.end(), missing)) {
        return;
    }
    for (const engine::Ref<GameObject>& copy : copies_) {
        if (copy.IsMissing()) {
            // Must come before the erase: a destroyed copy can still be in memory, and it would go
            // on reporting a slot that by then belongs to another copy.
            Unwatch(copy, this);
        }
    }
    std::erase_if(copies_, missing);
    Rebuild();
}

void FreeCopies::Clear() {
    for (const engine::Ref<GameObject>& copy : copies_) {
        Unwatch(copy, this);
    }
    copies_.clear();
    free_.clear();
}

bool FreeCopies::Holds(const GameObject& object) const {
    const std::uint32_t slot = object.GetActivationWatcherSlot();
    // Constant time: the slot is only a hint, believed once the watcher matches and the list entry
    // there is this very object.
    return object.GetActivationWatcher() == this && slot < copies_.size() &&
           copies_[slot].Get() == &object;
}

// The copy returned keeps its free bit until it becomes active in the hierarchy, so the caller
// must activate it before searching again.
GameObject* FreeCopies::TakeFirst(std::string_view templateName) {
    GameObject* first = nullptr;
    for (std::size_t slot = NextFree(0); slot != kNone; slot = NextFree(slot + 1)) {
        GameObject* copy = copies_[slot].Get();
        if (copy == nullptr) {
            // Destroyed since it was last seen: drop it (and any other) and look again.
            Prune();
            // Slots have shifted, so the search restarts; it ends because each restart has a
            // shorter list.
            return TakeFirst(templateName);
        }
        if (first == nullptr) {
            first = copy;
        }
        // Nearly always the first free copy itself; renamed copies make the search go on.
        if (IsCopyName(copy->GetNameUnchecked(), templateName)) {
            return first;
        }
    }
    return nullptr;
}

void FreeCopies::OnActivationChanged(GameObject& object, std::uint32_t slot) {
    SetFree(slot, !object.IsActiveInHierarchy());
}

std::size_t FreeCopies::NextFree(std::size_t from) const {
    std::size_t word = from / kBits;
    if (word >= free_.size()) {
        return kNone;
    }
    // Masks off the bits below `from`. For 70 that is word 1 with bits 0 to 5 cleared; if bit 9 is
    // the lowest one left, the result is 64 + 9 = 73.
    std::uint64_t bits = free_[word] & (~std::uint64_t{0} << (from % kBits));
    while (bits == 0) {
        if (++word == free_.size()) {
            return kNone;
        }
        bits = free_[word];
    }
    return word * kBits + static_cast<std::size_t>(std::countr_zero(bits));
}

void FreeCopies::SetFree(std::size_t slot, bool free) {
    const std::size_t word = slot / kBits;
    if (word >= free_.size()) {
        free_.resize(word + 1, 0);
    }
    const std::uint64_t bit = std::uint64_t{1} << (slot % kBits);
    free_[word] = free ? free_[word] | bit : free_[word] & ~bit;
}

void FreeCopies::Rebuild() {
    // Rounds up to whole words: 64 copies need 1, 65 need 2.
    free_.assign((copies_.size() + kBits - 1) / kBits, 0);
    for (std::size_t slot = 0; slot < copies_.size(); ++slot) {
        // Every entry must be live here; Prune has just erased the missing ones.
        GameObject& copy = *copies_[slot].Get();
        copy.SetActivationWatcher(this, static_cast<std::uint32_t>(slot));
        SetFree(slot, !copy.IsActiveInHierarchy());
    }
}

}  // namespace Vorn::Prefab::Manager
