#pragma once
// The pop-up tests' fixture: the services fixture with the persistent InAppReview in place, as
// the game makes it before any scene with a rating prompt.

#include <string>

#include "engine/core/GameObject.h"
#include "services/popups/InAppReview.h"
#include "tests/services/ServicesFixture.h"

namespace servicestest {

class PopupFixture : public ServicesFixture {
protected:
    PopupFixture() {
        InAppReview::Instance = nullptr;
        review = engine::GameObject::Create("InAppReview")->AddComponent<InAppReview>();
    }
    ~PopupFixture() override { InAppReview::Instance = nullptr; }

    // Review flows asked of the store so far.
    int ReviewRequests() const { return ReviewEvents("request"); }
    int ReviewEvents(const std::string& event) const {
        int count = 0;
        for (const auto& fields : Events("review")) {
            count += fields.value("event", "") == event ? 1 : 0;
        }
        return count;
    }

    engine::Ref<InAppReview> review;
};

}  // namespace servicestest
