// The reload step inside the weapon hub's frame: it runs after the fire step, so the shot that
// empties the magazine and the reload it calls for fall in one frame; and a switch to an empty
// gun holds the reload back until the switch is over. A stand-in fire step shoots whenever fire
// is held and nothing blocks it.

#include "engine/input/Input.h"
#include "tests/kit/weapon_systems/WeaponRigFixture.h"
#include "tests/kit/weapon_systems/reload/ReloadFixture.h"

namespace kittest {
namespace {

using ::testing::ElementsAre;

struct Seen {
    WS::Reload::Manager* reload = nullptr;
    WS::Switch::Manager* switcher = nullptr;
    // Frames (counted by the fire step) of each shot.
    std::vector<int> shots;
    int frame = 0;
};

// Takes the place of the real fire step and writes straight into the hub's ammo count, so the
// reload step later in the frame sees the shot.
class ShootingFire : public WS::Fire::Manager {
public:
    template <class... Args>
    ShootingFire(Seen& seen, Args&&... args)
        : WS::Fire::Manager(std::forward<Args>(args)...), seen_(seen) {}
    void Update(const Weapon& weapon, int weaponIndex, WS::WeaponRuntimeHandler::Array& handlers,
                std::int32_t&, std::span<const bool> conflicts, std::span<const float> countDowns,
                float, bool, const engine::Ref<engine::Transform>&,
                const engine::Ref<engine::Transform>&, const engine::Ref<engine::Transform>&,
                const engine::Ref<engine::Transform>&, const engine::Ref<engine::AudioSource>&,
                const glm::vec3&, const glm::vec3&) override {
        // Counted before any check, so blocked frames count too and a shot's number is the hub
        // frame it fell in.
        ++seen_.frame;
        int& magazine = handlers[static_cast<std::size_t>(weaponIndex)].WeaponAmmoCount;
        const bool blocked = std::ranges::any_of(conflicts, [](bool v) { return v; }) ||
                             std::ranges::any_of(countDowns, [](float v) { return v > 0.0f; });
        // Asks for a whole shot's rounds, so the subtraction cannot take the count below zero.
        if (InputManager().IsFireDetected && !blocked && magazine >= weapon.AmmoLossPerShot) {
            magazine -= weapon.AmmoLossPerShot;
            seen_.shots.push_back(seen_.frame);
        }
    }

private:
    Seen& seen_;
};

class WatchingFactory : public WS::SubManagerFactory {
public:
    explicit WatchingFactory(Seen& seen) : seen_(seen) {}
    std::unique_ptr<WS::Fire::Manager> MakeFireManager(engine::Animator* animator,
                                                       WS::Input::Manager& input,
                                                       engine::Ref<engine::Template> impact,
                                                       engine::LayerMask layers) const override {
        return std::make_unique<ShootingFire>(seen_, animator, input, std::move(impact), layers);
    }
    std::unique_ptr<WS::Reload::Manager> MakeReloadManager(
        WS::Input::Manager& input, engine::Animator* animator,
        engine::AudioSource* audio) const override {
        // The base class builds the real manager and only its address is noted. Returning the
        // unique_ptr moves ownership, not the object, so the address stays good.
        auto made = SubManagerFactory::MakeReloadManager(input, animator, audio);
        seen_.reload = made.get();
        return made;
    }
    std::unique_ptr<WS::Switch::Manager> MakeSwitchManager(
        const WS::Manager::WeaponList& weapons, WS::SharedRuntimeHandlers handlers,
        engine::Animator* animator, engine::AudioSource* audio, WS::Input::Manager& input,
        engine::Transform* offset, engine::Transform* space) const override {
        auto made = SubManagerFactory::MakeSwitchManager(weapons, std::move(handlers), animator,
                                                         audio, input, offset, space);
        seen_.switcher = made.get();
        return made;
    }

private:
    // A reference, so the const factory methods can still write to the struct.
    Seen& seen_;
};

class ReloadInHubTest : public WeaponRigTest {
protected:
    ReloadInHubTest() {
        engine::GameObject::Create("Sound")->AddComponent<SoundManager>();
        data->SetSound(1.0f);
        animation = engine::GameObject::Create("GunModel")->AddComponent<ReloadAnimation>();
        BuildRigObjects();
    }

    // The pistol held; the sniper carried with an empty magazine.
    void StartHub() {
        data->currentID = 1;
        pistol = MakeGun(1, "Pistol", MakeAmmo("9mm", 30), 12);
        pistol->ReloadingTime = 0.49f;
        sniper = MakeGun(2, "Sniper", MakeAmmo("Magnum", 5), 5);
        hub = MakeHub(MakeCollection({{pistol}, {sniper, true, false}}), factory);
        hub->Start();
        auto* driver = engine::GameObject::Create("Driver")->AddComponent<enginetest::Hooked>();
        // Ties the hub to the runtime: each Step() runs one hub frame.
        driver->onUpdate = [this](enginetest::Hooked&) { hub->Update(); };
    }
    // Index 0 is the pistol, 1 the sniper. The reference leads into the hub's own handlers, so a
    // test can set a count as well as read it. Call StartHub() first: hub is null until then.
    int& Magazine(std::size_t index) const {
        return (*hub->WeaponRuntimeHandlers())[index].WeaponAmmoCount;
    }

    // Declared before the factory and the hub, so it is destroyed after both; the factory and the
    // hub's fire manager refer to it.
    Seen seen;
    WatchingFactory factory{seen};
    std::unique_ptr<WS::Manager> hub;
    ReloadAnimation* animation = nullptr;
};

// With 2 rounds and fire held, frames 1 and 2 shoot and the reload starts in frame 2. The 30 steps
// that follow are frames 3 to 32. The fire step of frame 32 runs before the transfer, so the next
// shot falls in frame 33.
TEST_F(ReloadInHubTest, TheEmptyingShotAndItsReloadShareAFrame) {
    StartHub();
    Magazine(0) = 2;
    hub->InputManager().IsFireDetected = true;
    Step();
    EXPECT_EQ(Magazine(0), 1);
    EXPECT_FALSE(seen.reload->IsReloading());
    Step();
    EXPECT_EQ(Magazine(0), 0);
    EXPECT_TRUE(seen.reload->IsReloading()) << "started after the shot, in the same frame";
    EXPECT_EQ(animation->reloads, 1);

    // Fire stays held: the reload runs on, and the gun fires again from the frame after it.
    int frames = 0;
    // The cap turns a reload that never ends into a failed count below instead of a hang.
    while (seen.reload->IsReloading() && frames < 100) {
        Step();
        ++frames;
    }
    EXPECT_EQ(frames, 30) << "0.49 s is 29.4 frames; the transfer comes a frame later";
    EXPECT_EQ(Magazine(0), 12);
    EXPECT_EQ(hub->AmmoManager().TotalAmmoCounts.at("9mm"), 30);
    Step();
    EXPECT_THAT(seen.shots, ElementsAre(1, 2, 33));
}

TEST_F(ReloadInHubTest, ASwitchToAnEmptyGunReloadsItOnceTheSwitchIsOver) {
    StartHub();
    engine::Input::Get().QueueKey(engine::KeyCode::Q, true);
    Step();
    engine::Input::Get().QueueKey(engine::KeyCode::Q, false);
    // Without this the loop below could be skipped, and its checks would prove nothing.
    ASSERT_TRUE(seen.switcher->IsSwitching());
    int frames = 0;
    while (seen.switcher->IsSwitching() && frames < 300) {
        EXPECT_FALSE(seen.reload->IsReloading()) << "frame " << frames;
        Step();
        ++frames;
    }
    ASSERT_EQ(hub->SelectedWeaponIndex(), 1);
    // The loop left in the frame that ended the switch. The reload has not begun there yet; it
    // takes one more step.
    EXPECT_EQ(Magazine(1), 0);
    EXPECT_FALSE(seen.reload->IsReloading());
    Step();
    EXPECT_TRUE(seen.reload->IsReloading()) << "the first frame after the switch";
    // 70 frames are about 1.17 s at 60 Hz. The 5 rounds in reserve just cover the 5 missing, so
    // the magazine fills.
    Step(70);
    EXPECT_EQ(Magazine(1), 5);
    EXPECT_EQ(Magazine(0), 12) << "the pistol kept its magazine";
}

}  // namespace
}  // namespace kittest
