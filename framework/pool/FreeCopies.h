#pragma once
// Which copies of one pool's list are free (not active in the hierarchy), kept by the copies
// themselves through the engine's activation watcher, so that a spawn finds the first free copy in
// list order without visiting the copies in use. A bit per position of the list; the list itself
// stays the pool's own (PoolData::pooledObjects), and every change to it goes through here.
// A destroyed copy may still read as free here; it is dropped when a search meets it. Main thread
// only.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/ActivationWatcher.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace Vorn::Prefab::Manager {

class FreeCopies final : public engine::ActivationWatcher {
public:
    // Keeps `copies` (which must outlive this) and watches nothing yet.
    explicit FreeCopies(std::vector<engine::Ref<engine::GameObject>>& copies) : copies_(copies) {}
    FreeCopies(const FreeCopies&) = delete;
    FreeCopies& operator=(const FreeCopies&) = delete;
    // Stops watching every copy still in memory.
    ~FreeCopies();

    // Appends a live copy to the list and watches it.
    void Add(engine::GameObject& copy);
    // Drops the copies that were destroyed from the list, keeping the others' order.
    void Prune();
    // Stops watching every copy and empties the list.
    void Clear();
    // True when `object` is in this list.
    bool Holds(const engine::GameObject& object) const;

    // The first free copy in list order, but only while some free copy bears the copy name,
    // templateName + "(Clone)"; nullptr otherwise. Drops destroyed copies that it meets.
    engine::GameObject* TakeFirst(std::string_view templateName);

    void OnActivationChanged(engine::GameObject& object, std::uint32_t slot) override;

private:
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    // Position of the first free bit at `from` or after, or kNone.
    std::size_t NextFree(std::size_t from) const;
    void SetFree(std::size_t slot, bool free);
    // Bits and slots afresh from the list as it is.
    void Rebuild();

    std::vector<engine::Ref<engine::GameObject>>& copies_;
    std::vector<std::uint64_t> free_;
};

}  // namespace Vorn::Prefab::Manager
