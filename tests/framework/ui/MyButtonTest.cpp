// MyButton: a click runs the button's listeners, then the click sound and a punch of the target
// graphic, only while the button is interactable.

#include "MenuFixture.h"
#include "engine/audio/SoundPlayer.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "framework/ui/MyButton.h"

namespace menutest {
namespace {

// Builds a new button for each of three flag combinations, clicks it once and checks the listener,
// the sound record and the scale. All three react only when the button's own flag and the flag of
// the canvas group above it are both on. The data and sound managers are added before any click,
// and the sound record is cleared for each case because the player is shared.
TEST_F(MenuTest, ClickPlaysTheClickSoundAndPunchesOnlyWhileInteractable) {
    struct Case {
        const char* what;
        bool ownFlag;
        bool groupFlag;
        bool acts;
    };
    const Case cases[] = {
        {"interactable", true, true, true},
        {"switched off", false, true, false},
        {"in a group that is not interactable", true, false, false},
    };
    AddInitialisedDataManager(1.0f, 0.5f);
    AddSoundManager({{AudioType::Click, 0.1f}});
    // Paused, to show that the punch runs on real time.
    engine::Time::SetTimeScale(0.0f);

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::GameObject* panel = engine::GameObject::Create("Panel");
        // The group sits on the parent, so the button has to take account of a flag outside its
        // own object.
        panel->AddComponent<engine::CanvasGroup>()->interactable = c.groupFlag;
        engine::GameObject* object = engine::GameObject::Create("Button");
        object->GetTransform()->SetParent(panel->GetTransform(), false);
        auto* button = object->AddComponent<MyButton>();
        button->targetGraphic = object->AddComponent<engine::Image>();
        button->interactable = c.ownFlag;
        int clicks = 0;
        button->onClick.AddListener([&] { ++clicks; });
        engine::SoundPlayer::Get().ClearRecord();

        button->OnPointerClick(engine::PointerEventData{});
        // The punch needs a frame to move the scale away from 1, so the scale is read after this
        // step.
        Step();

        const auto& record = engine::SoundPlayer::Get().GetRecord();
        const glm::vec3 scale = object->GetTransform()->GetLocalScale();
        if (c.acts) {
            EXPECT_EQ(clicks, 1);
            ASSERT_EQ(record.size(), 1u);
            EXPECT_EQ(record[0].clip, "Click");
            EXPECT_EQ(record[0].volume, 0.5f);
            EXPECT_GT(scale.x, 1.0f);
            // By now the punch must be over, with the scale back at exactly 1 and not just close
            // to it.
            Run(0.15);
            EXPECT_EQ(object->GetTransform()->GetLocalScale(), glm::vec3(1.0f));
        } else {
            EXPECT_EQ(clicks, 0);
            EXPECT_TRUE(record.empty());
            EXPECT_EQ(scale, glm::vec3(1.0f));
        }
    }
}

}  // namespace
}  // namespace menutest
