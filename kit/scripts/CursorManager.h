#pragma once
// The cursor lock by vote: every reporting component says whether it allows the cursor to be
// locked, and the manager's frame step locks (and hides) the cursor only while no vote is
// against it; no votes at all lock it. Votes are kept for the life of the manager, even those of
// destroyed components; the next manager's creation starts afresh.

#include <map>

#include "engine/core/Component.h"

namespace Torvane::Scripts {

class CursorManager : public engine::Component {
public:
    ENGINE_TYPE_NAME("Torvane.Scripts.CursorManager")

    // The votes, keyed by the reporting component's instance id (unique for the process, so a
    // later component never inherits a destroyed one's vote).
    using Authorisations = std::map<int, bool>;

    // As the last frame step decided.
    static bool IsCursorLocked() { return IsCursorLocked_; }
    static const Authorisations& IsCursorLockingAuthorised() { return IsCursorLockingAuthorised_; }

    // Records the component's vote, replacing its earlier one.
    static void ReportCursorLockingAuthorisation(const engine::Component& component,
                                                 bool isCursorLockingAuthorised);

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    static inline bool IsCursorLocked_ = false;
    static inline Authorisations IsCursorLockingAuthorised_;
};

}  // namespace Torvane::Scripts
