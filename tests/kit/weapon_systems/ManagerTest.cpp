// The weapon hub: its frame runs the sub-managers in the fixed order with the shared state each
// one reads or changes (recording doubles stand in for them), the start gun is selected from the
// first frame on, configuration faults throw before anything changes, and construction empties
// the weapon space, seeds the reserves by ammunition name and leaves the magazines to Start.

#include <map>
#include <sstream>

#include "tests/kit/weapon_systems/WeaponRigFixture.h"

namespace kittest {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Runs the weapon hub with its sub-managers replaced by doubles and checks the order of a frame
// and the state passed between its steps. RecordingFactory hands the doubles to the hub. Each one
// writes a journal line into the shared Record; fire, reload and aim do nothing real, while input,
// switch, enable and ammo go on to the real update. Fire and reload also write chosen values back
// through their reference parameters, so the next step's line shows whether the hub passed them
// on. The remaining tests use the default managers to check construction, faults and Start.
std::string Flags(std::span<const bool> flags) {
    std::string out;
    // One digit per flag in index order: {false, true, false} gives "010", so the length also
    // tells how many flags a step received.
    for (bool flag : flags) {
        out += flag ? '1' : '0';
    }
    return out;
}

// What the doubles saw, and what they write back.
struct Record {
    enginetest::Journal journal;
    bool switching = false;
    // The three values written back differ from each other and from the burst of 3 that the hub
    // starts with, so a number seen later tells which step wrote it.
    int fireBurstOut = 7;
    int reloadBurstOut = 5;
    int reloadMagazineOut = 99;
    // These pointers are kept for comparing addresses only: they show that a step received the
    // hub's own object and not a copy.
    const WS::WeaponRuntimeHandler::Array* fireArray = nullptr;
    const WS::Ammo::Manager::TotalAmmoCountTable* reloadTable = nullptr;
    engine::Transform* fireRaySpawn = nullptr;
    engine::Transform* fireFlashSpawn = nullptr;
    glm::vec3 fireForward{0.0f};
    // One entry from the enable step, then one from the ammo step, in a frame.
    std::vector<const WS::WeaponRuntimeHandler::Array*> handedOver;
};

class RecordingInput : public WS::Input::Manager {
public:
    // The record comes first and the other arguments go unchanged to the real manager. Only a
    // reference is kept, so the Record must outlive the double. The other doubles are built the
    // same way.
    template <class... Args>
    RecordingInput(Record& record, Args&&... args)
        : WS::Input::Manager(std::forward<Args>(args)...), record_(record) {}
    void Update() override {
        record_.journal.push_back("input");
        WS::Input::Manager::Update();
    }

private:
    Record& record_;
};

// Stands in for the whole fire step: the real update is not called, so no shot is fired and only
// the burst count changes.
class RecordingFire : public WS::Fire::Manager {
public:
    template <class... Args>
    RecordingFire(Record& record, Args&&... args)
        : WS::Fire::Manager(std::forward<Args>(args)...), record_(record) {}
    void Update(const Weapon& weapon, int weaponIndex, WS::WeaponRuntimeHandler::Array& handlers,
                std::int32_t& burst, std::span<const bool> conflicts,
                std::span<const float> countDowns, float aim, bool moving,
                const engine::Ref<engine::Transform>& raySpawn,
                const engine::Ref<engine::Transform>& flashSpawn,
                const engine::Ref<engine::Transform>&, const engine::Ref<engine::Transform>&,
                const engine::Ref<engine::AudioSource>&, const glm::vec3& forward,
                const glm::vec3&) override {
        std::ostringstream line;
        // Reads the first two countdowns without checking the size, so the hub under test needs at
        // least two weapons.
        line << "fire " << weapon.GetName() << " index=" << weaponIndex << " burst=" << burst
             << " conflicts=" << Flags(conflicts) << " countdowns=" << countDowns[0] << ","
             << countDowns[1] << " aim=" << aim << " moving=" << moving;
        record_.journal.push_back(line.str());
        record_.fireArray = &handlers;
        record_.fireRaySpawn = raySpawn.Get();
        record_.fireFlashSpawn = flashSpawn.Get();
        record_.fireForward = forward;
        // burst refers to the hub's own count, so the reload step that follows should report 7.
        burst = record_.fireBurstOut;
    }

private:
    Record& record_;
};

class RecordingReload : public WS::Reload::Manager {
public:
    template <class... Args>
    RecordingReload(Record& record, Args&&... args)
        : WS::Reload::Manager(std::forward<Args>(args)...), record_(record) {}
    // The magazine and burst are both in and out. The line is written before they are overwritten,
    // so it shows what the fire step left behind.
    void Update(const Weapon& weapon, std::int32_t& magazine, std::int32_t& burst, bool reload,
                WS::Ammo::Manager::TotalAmmoCountTable& table,
                std::span<const bool> conflicts) override {
        record_.journal.push_back("reload " + weapon.GetName() + " burst=" + std::to_string(burst) +
                                  " reload=" + std::to_string(reload) +
                                  " conflicts=" + Flags(conflicts));
        record_.reloadTable = &table;
        magazine = record_.reloadMagazineOut;
        burst = record_.reloadBurstOut;
    }

private:
    Record& record_;
};

class RecordingSwitch : public WS::Switch::Manager {
public:
    template <class... Args>
    RecordingSwitch(Record& record, Args&&... args)
        : WS::Switch::Manager(std::forward<Args>(args)...), record_(record) {}
    // Answers from the record, so a test can raise the switching conflict for other steps without
    // a real switch under way.
    bool IsSwitching() const override { return record_.switching; }
    void Update(const WS::Manager::WeaponList& weapons, const WS::SharedRuntimeHandlers& handlers,
                int& burst, int& index, engine::Ref<engine::GameObject>& instance,
                engine::Ref<engine::Transform>& flash, engine::Ref<engine::Transform>& projectile,
                engine::Ref<engine::Transform>& cartridge,
                engine::Ref<engine::AudioSource>& flashAudio,
                engine::Ref<engine::Animator>& animator) override {
        // Written before the real update, so the line holds the values that came in. The real step
        // then still does its work on the models and references.
        record_.journal.push_back("switch burst=" + std::to_string(burst) +
                                  " index=" + std::to_string(index));
        WS::Switch::Manager::Update(weapons, handlers, burst, index, instance, flash, projectile,
                                    cartridge, flashAudio, animator);
    }

private:
    Record& record_;
};

// Records its input and goes no further; the aim step has nothing to write back.
class RecordingAim : public WS::Aim::Manager {
public:
    template <class... Args>
    RecordingAim(Record& record, Args&&... args)
        : WS::Aim::Manager(std::forward<Args>(args)...), record_(record) {}
    void Update(const Weapon& weapon, std::span<const bool> conflicts) override {
        record_.journal.push_back("aim " + weapon.GetName() + " conflicts=" + Flags(conflicts));
    }

private:
    Record& record_;
};

class RecordingEnable : public WS::Enable::Manager {
public:
    template <class... Args>
    RecordingEnable(Record& record, Args&&... args)
        : WS::Enable::Manager(std::forward<Args>(args)...), record_(record) {}
    void Update(WS::SharedRuntimeHandlers& handlers) override {
        record_.journal.push_back("enable");
        // Taken before the real update runs, so this is the array the hub handed over and not one
        // the step may have put in its place.
        record_.handedOver.push_back(handlers.get());
        WS::Enable::Manager::Update(handlers);
    }

private:
    Record& record_;
};

class RecordingAmmo : public WS::Ammo::Manager {
public:
    template <class... Args>
    RecordingAmmo(Record& record, Args&&... args)
        : WS::Ammo::Manager(std::forward<Args>(args)...), record_(record) {}
    void Update(WS::SharedRuntimeHandlers& handlers) override {
        record_.journal.push_back("ammo");
        // The handle is passed by reference and the enable step has already had it. Finding the
        // same address here shows that the array was not exchanged on the way.
        record_.handedOver.push_back(handlers.get());
        WS::Ammo::Manager::Update(handlers);
    }

private:
    Record& record_;
};

// Builds the recording doubles; the movement manager stays real (the hub never steps it).
class RecordingFactory : public WS::SubManagerFactory {
public:
    explicit RecordingFactory(Record& record) : record_(record) {}

    // Mutable because the factory's functions are const. The hub owns the manager, so this pointer
    // is null until a hub is built and valid only while that hub lives.
    mutable RecordingFire* fire = nullptr;

    std::unique_ptr<WS::Ammo::Manager> MakeAmmoManager(
        std::vector<WeaponDetails> details, WS::SharedRuntimeHandlers handlers) const override {
        return std::make_unique<RecordingAmmo>(record_, std::move(details), std::move(handlers));
    }
    std::unique_ptr<WS::Input::Manager> MakeInputManager(std::string fire, std::string autoFire,
                                                         std::string reload, std::string switchName,
                                                         std::string aim, std::string run,
                                                         std::vector<std::string> selection,
                                                         std::string movement) const override {
        return std::make_unique<RecordingInput>(record_, fire, autoFire, reload, switchName, aim,
                                                run, selection, movement);
    }
    std::unique_ptr<WS::Fire::Manager> MakeFireManager(engine::Animator* animator,
                                                       WS::Input::Manager& input,
                                                       engine::Ref<engine::Template> blood,
                                                       engine::LayerMask mask) const override {
        auto made = std::make_unique<RecordingFire>(record_, animator, input, blood, mask);
        // Taken before ownership leaves with the return value.
        fire = made.get();
        return made;
    }
    std::unique_ptr<WS::Reload::Manager> MakeReloadManager(
        WS::Input::Manager& input, engine::Animator* animator,
        engine::AudioSource* audio) const override {
        return std::make_unique<RecordingReload>(record_, input, animator, audio);
    }
    std::unique_ptr<WS::Enable::Manager> MakeEnableManager(
        std::shared_ptr<WeaponCollection> collection,
        WS::SharedRuntimeHandlers handlers) const override {
        return std::make_unique<RecordingEnable>(record_, std::move(collection),
                                                 std::move(handlers));
    }
    std::unique_ptr<WS::Switch::Manager> MakeSwitchManager(
        const WS::Manager::WeaponList& weapons, WS::SharedRuntimeHandlers handlers,
        engine::Animator* animator, engine::AudioSource* audio, WS::Input::Manager& input,
        engine::Transform* offset, engine::Transform* space) const override {
        return std::make_unique<RecordingSwitch>(record_, weapons, std::move(handlers), animator,
                                                 audio, input, offset, space);
    }
    std::unique_ptr<WS::Aim::Manager> MakeAimManager(engine::Animator* animator,
                                                     WS::Input::Manager& input) const override {
        return std::make_unique<RecordingAim>(record_, animator, input);
    }

private:
    Record& record_;
};

// The rig's objects are built in the constructor, before a test body can fill the weapon space or
// make a hub. Each hub is a local of its test, so it is gone before the record its doubles write
// to.
class HubTest : public WeaponRigTest {
protected:
    HubTest() { BuildRigObjects(); }

    // Objects left under the weapon space by the scene.
    void FillWeaponSpace(int count) {
        for (int i = 0; i < count; ++i) {
            engine::GameObject::Create("Leftover" + std::to_string(i))
                ->GetTransform()
                ->SetParent(space->GetTransform(), false);
        }
    }

    Record record;
    // Declared after record because it holds a reference to it.
    RecordingFactory factory{record};
};

TEST_F(HubTest, FrameRunsEachStepInOrderWithTheStateItReadsAndWritesBack) {
    data->currentID = 2;  // the sniper, at index 1, is the start gun
    auto collection = TwoGuns();
    // Changed before the hub is built; the first fire line then reports burst=3.
    sniper->ShotsPerBurst = 3;
    auto hub = MakeHub(collection, factory);
    hub->Start();
    EXPECT_EQ(hub->SelectedWeaponIndex(), 1) << "the start gun from Start on";
    EXPECT_EQ(hub->SelectedWeapon(), nullptr) << "set at the top of the first frame";
    // Start selects and loads the gun but runs none of the recorded steps.
    ASSERT_THAT(record.journal, IsEmpty());

    // Set by hand before the frame. The real input update runs first, and the reload step still
    // sees the request as reload=1.
    hub->InputManager().IsReloadDetected = true;
    // This raises one conflict in each of the three steps that take them: 010 for fire and aim, 10
    // for reload.
    record.switching = true;
    hub->Update();

    // The burst count can be followed through the lines: fire receives 3 and writes 7, reload
    // receives 7 and writes 5, switch receives 5.
    EXPECT_THAT(record.journal,
                ElementsAre("input",
                            "fire Sniper index=1 burst=3 conflicts=010 countdowns=0,0 aim=0 "
                            "moving=0",
                            "reload Sniper burst=7 reload=1 conflicts=10", "switch burst=5 index=1",
                            "aim Sniper conflicts=010", "enable", "ammo"));
    EXPECT_EQ(hub->SelectedWeapon(), sniper);
    EXPECT_EQ(factory.fire->BurstShotCount(), 5) << "the switch step's burst count is kept";

    const WS::WeaponRuntimeHandler::Array& records = *hub->WeaponRuntimeHandlers();
    // The same address, so what a step writes into the array or the reserve table reaches the hub
    // without being copied back.
    EXPECT_EQ(record.fireArray, &records);
    EXPECT_EQ(record.reloadTable, &hub->AmmoManager().TotalAmmoCounts);
    // Only index 1, the held sniper, takes the 99 from the reload double; the gun at index 0 keeps
    // the 12 that Start loaded.
    EXPECT_EQ(records[1].WeaponAmmoCount, 99) << "the held gun's magazine is reload's in/out";
    EXPECT_EQ(records[0].WeaponAmmoCount, 12);
    EXPECT_THAT(record.handedOver, ElementsAre(&records, &records));

    EXPECT_EQ(record.fireRaySpawn, camera->GetTransform());
    // An assertion, because the next lines follow the pointer.
    ASSERT_NE(record.fireFlashSpawn, nullptr);
    EXPECT_EQ(record.fireFlashSpawn->GetGameObject()->GetName(), "[Flash]");
    // The flash point belongs to the model now in the hand, not to the asset it was made from.
    EXPECT_EQ(record.fireFlashSpawn->GetParent(), hub->InstantiatedWeaponObject()->GetTransform());
    // The ray starts at the camera, but the forward direction passed along is that of the weapon
    // space.
    EXPECT_EQ(record.fireForward, space->GetTransform()->Forward());
}

TEST_F(HubTest, ConfigurationFaultsThrowBeforeAnythingChanges) {
    struct Case {
        const char* what;
        // A function and not a finished collection, so each one is built only when its own case
        // runs.
        std::function<std::shared_ptr<WeaponCollection>()> collection;
        std::vector<std::string> selection;
        const char* message;
    };
    const std::vector<std::string> names = {"Select Weapon 1"};
    const std::vector<Case> cases = {
        {"no collection", [] { return nullptr; }, names,
         "Object 'WeaponCollection' cannot be NULL."},
        {"no guns", [] { return MakeCollection({}); }, names, "holds no weapon."},
        {"an entry without a gun",
         [] {
             // The first entry is valid, which shows that the message counts from 0: the entry
             // without a gun is number 1.
             return MakeCollection({{MakeGun(1, "Pistol", MakeAmmo("9mm", 1))}, {nullptr}});
         },
         names, "Entry 1 of the WeaponCollection"},
        {"a gun without ammunition",
         [] { return MakeCollection({{MakeGun(1, "Pistol", nullptr)}}); }, names,
         "The Weapon named 'Pistol' has no Ammo."},
        {"a selection name missing",
         [] { return MakeCollection({{MakeGun(1, "Pistol", MakeAmmo("9mm", 1))}}); },
         {"Select Weapon 1", ""},
         "Selection switch button name 1 is missing."},
    };
    // Construction empties the weapon space, so finding both leftovers after a fault shows that
    // the check came before that. The same two serve all the cases.
    FillWeaponSpace(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Caught by hand because the text is checked too, for the common prefix and for the part
        // that names the fault.
        try {
            MakeHub(c.collection(), WS::SubManagerFactory::Default(), c.selection);
            ADD_FAILURE() << "no exception";
        } catch (const engine::Exception& error) {
            EXPECT_THAT(error.what(), HasSubstr("Torvane Console:"));
            EXPECT_THAT(error.what(), HasSubstr(c.message));
        }
        EXPECT_THAT(Models(), ElementsAre("Leftover0", "Leftover1"));
    }
}

TEST_F(HubTest, ConstructionEmptiesTheWeaponSpaceAtOnceEvenWhenAChildDestroysASibling) {
    FillWeaponSpace(3);
    // Destroying the first child also destroys the third, so the list loses two entries in one
    // step. A loop that trusted a count of 3 taken at the start would reach for a child that is
    // gone.
    engine::GameObject* first = space->GetTransform()->GetChild(0)->GetGameObject();
    // Held as a Ref and copied into the hook, which runs later, while the hub is being
    // constructed.
    engine::Ref<engine::GameObject> third = space->GetTransform()->GetChild(2)->GetGameObject();
    auto* hooked = first->AddComponent<enginetest::Hooked>(&journal, "first");
    hooked->onDestroy = [third](enginetest::Hooked&) {
        engine::Object::DestroyImmediate(third.Get());
    };

    auto hub = MakeHub(TwoGuns());
    EXPECT_THAT(Models(), IsEmpty()) << "before the start gun is loaded, without a frame";
    // One disable and one destroy: the object is taken down exactly once, although its own hook
    // changes the list during the clearing.
    EXPECT_THAT(For("first"), ElementsAre("create", "enable", "disable", "destroy"));

    hub->Start();
    EXPECT_THAT(Models(), ElementsAre("PistolModel"));
}

TEST_F(HubTest, ReservesAreSeededByAmmunitionNameAndTheFirstGunDecides) {
    // One asset shared by two guns: its 8 rounds are counted once and do not become 16.
    auto shells = MakeAmmo("Shell", 8);
    auto collection = MakeCollection({
        {MakeGun(1, "Pistol", MakeAmmo("9mm", 30))},
        {MakeGun(3, "Rifle", MakeAmmo("9mm", 99))},  // another asset, the same name
        {MakeGun(2, "Sniper", shells)},
        {MakeGun(2, "Sniper2", shells)},
    });
    // Start is not called, so the reserves come from construction. For "9mm" the first gun's 30
    // stands; the later 99 neither replaces it nor adds up to 129.
    auto hub = MakeHub(collection);
    EXPECT_THAT(hub->AmmoManager().TotalAmmoCounts,
                ElementsAre(std::pair<const std::string, std::int32_t>("9mm", 30),
                            std::pair<const std::string, std::int32_t>("Shell", 8)));
}

TEST_F(HubTest, StartEnablesAndLoadsFromTheCollection) {
    auto ammo = MakeAmmo("9mm", 30);
    // The two flags of an entry are enabled, then loaded, and the four entries cover the four
    // combinations. A magazine is filled only when both are set.
    auto collection = MakeCollection({
        {MakeGun(1, "Pistol", ammo, 12), true, true},
        {MakeGun(3, "Rifle", ammo, 20), true, false},
        {MakeGun(2, "Sniper", ammo, 5), false, true},  // loaded but not enabled: stays empty
        {MakeGun(2, "Sniper2", ammo, 5), false, false},
    });
    auto hub = MakeHub(collection);
    // The reference is kept across Start, so the later checks also show that Start changes this
    // array in place.
    const WS::WeaponRuntimeHandler::Array& records = *hub->WeaponRuntimeHandlers();
    // Checked before the values, since each record belongs to the collection entry at the same
    // index.
    ASSERT_EQ(records.size(), 4u);
    EXPECT_THAT(WS::WeaponRuntimeHandler::GetWeaponAmmoCounts(records), ElementsAre(0, 0, 0, 0));
    EXPECT_THAT(WS::WeaponRuntimeHandler::GetIsWeaponEnabledArray(records),
                ElementsAre(false, false, false, false));

    hub->Start();
    // Of the four, only the pistol is both enabled and loaded and gets its 12 rounds; the rifle is
    // enabled with an empty magazine.
    EXPECT_THAT(WS::WeaponRuntimeHandler::GetWeaponAmmoCounts(records), ElementsAre(12, 0, 0, 0));
    EXPECT_THAT(WS::WeaponRuntimeHandler::GetIsWeaponEnabledArray(records),
                ElementsAre(true, true, false, false));
}

}  // namespace
}  // namespace kittest
