// A showcase gun's sounds: each animation event plays its clip through the sound manager, which
// is silent at a sound volume of 0; a sound the model was authored without plays nothing.

#include "game/showcase/WeaponAudio.h"

#include "tests/game/showcase/ShowcaseFixture.h"
#include "tests/kit/KitTestSupport.h"

namespace showcasetest {
namespace {

class WeaponAudioTest : public ShowcaseTest {};

TEST_F(WeaponAudioTest, EventsPlayTheirClipsAtTheSoundVolume) {
    DataManager& data = UseCatalogue(2);
    AddSoundManager({});
    auto* audio = engine::GameObject::Create("Gun")->AddComponent<WeaponAudio>();
    audio->fire = std::make_shared<engine::AudioClip>("shot", 0.2f);
    audio->reloadOut = std::make_shared<engine::AudioClip>("out", 0.2f);
    audio->reloadIn = std::make_shared<engine::AudioClip>("in", 0.2f);
    // reloadUp is left out.

    data.SetSound(1.0f);
    for (const char* event :
         {"PlayAudioFire", "PlayAudioReloadOut", "PlayAudioReloadIn", "PlayAudioReloadUp"}) {
        EXPECT_TRUE(audio->OnAnimationEvent(event)) << event;
    }
    EXPECT_FALSE(audio->OnAnimationEvent("Footstep"));
    EXPECT_EQ(kittest::SoundsPlayed(), (std::vector<std::string>{"shot", "out", "in"}));

    data.SetSound(0.0f);
    audio->PlayAudioFire();
    EXPECT_EQ(kittest::SoundsPlayed().size(), 3u);
}

}  // namespace
}  // namespace showcasetest
