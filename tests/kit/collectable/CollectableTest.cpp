// Pick-ups: each kind gives what it holds to the collider that walks in (a gun's magazine or
// reserve and its enable flag, a reserve, health, a life), a collider without the receiving
// component leaves the pick-up in place, a hub that refuses the gun changes nothing, and a taken
// pick-up leaves its effect and is hidden or destroyed. One case goes through the physics trigger.

#include "kit/scripts/Collectable.h"

#include "engine/core/Resources.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "kit/collectable/Manager.h"
#include "kit/scripts/Health.h"
#include "tests/kit/weapon_systems/WeaponRigFixture.h"

namespace kittest {
namespace {

using Torvane::Scripts::Collectable;
using Torvane::Scripts::Health;
using Type = Collectable::CollectionType;

// Each case builds a pick-up and a collider, makes the collider enter, then reads back the
// receiver and whether the pick-up is still active. PlayerBodyWithRig hangs the weapon rig under a
// body and must run before Hub, Record or Reserve, which read that rig's hub. Take hands the
// collider straight to the pick-up's manager, so no physics contact is needed; the last case
// instead moves a body into the trigger and steps frames. The health cases need no rig, just a
// Health on the collider's own object.
class CollectableTest : public WeaponRigTest {
protected:
    // A pick-up at (0, 0, 5) of that kind, set up by `setup` before its creation.
    Collectable* MakePickUp(Type type, const std::function<void(Collectable&)>& setup = {}) {
        engine::GameObject* go = engine::GameObject::Create("PickUp");
        go->GetTransform()->SetPosition({0.0f, 0.0f, 5.0f});
        // The object stays inactive until its fields are filled, so the pick-up first becomes
        // active with the wanted type and the values from setup, not with its defaults.
        go->SetActive(false);
        go->AddComponent<engine::BoxCollider>()->SetTrigger(true);
        auto* pickUp = go->AddComponent<Collectable>();
        pickUp->_CollectionType = type;
        // Calling an empty std::function throws std::bad_function_call, so a case that is content
        // with the defaults may leave setup out.
        if (setup) {
            setup(*pickUp);
        }
        go->SetActive(true);
        return pickUp;
    }
    // The player's body: a collider whose object holds the weapon rig below it.
    engine::Collider* PlayerBodyWithRig(std::shared_ptr<WeaponCollection> collection) {
        BuildComponent(std::move(collection));
        body = engine::GameObject::Create("Body")->AddComponent<engine::BoxCollider>();
        // The collider sits on the body and the weapons below it, so a weapon or ammunition
        // pick-up has to reach the hub from the collider's object downwards.
        rig->GetTransform()->SetParent(body->GetTransform());
        Step();  // the hub's first frame
        return body;
    }
    // Enters the pick-up by a direct call, so its effect or its exception reaches the test at once
    // instead of during a later frame.
    static void Take(Collectable* pickUp, engine::Collider& by) {
        pickUp->CollectableManager()->DetectColliderEntry(by);
    }
    WS::Manager& Hub() const { return *weapons->WeaponSpaceManager; }
    // The index follows the order of the collection given to PlayerBodyWithRig: with {pistol,
    // rifle}, record 1 is the rifle.
    const WS::WeaponRuntimeHandler& Record(int index) const {
        return (*Hub().WeaponRuntimeHandlers())[static_cast<std::size_t>(index)];
    }
    // Looks the reserve up with at(), so an ammunition name the hub does not hold ends in an
    // exception rather than a reserve of 0.
    std::int32_t Reserve(const std::string& ammo) const {
        return Hub().AmmoManager().TotalAmmoCounts.at(ammo);
    }

    // Set by PlayerBodyWithRig; stays null in the cases that make their own collider.
    engine::BoxCollider* body = nullptr;
};

// The pick-up offers 50 rounds to a magazine of 30, so 30 go in and the other 20 are lost. The
// reserve grows by _AddToAmmoTotal alone: 20 + 7 = 27, not 47.
TEST_F(CollectableTest, AWeaponPickUpFillsADisabledGunsMagazineUpToItsCapacityAndEnablesIt) {
    auto rifle = MakeGun(3, "Rifle", MakeAmmo("556", 20), 30);
    pistol = MakeGun(1, "Pistol", MakeAmmo("9mm", 30), 12);
    engine::Collider* by = PlayerBodyWithRig(MakeCollection({{pistol}, {rifle, false, false}}));
    // The branch under test depends on the gun starting disabled; an enabled gun would send its
    // rounds to the reserve instead.
    ASSERT_FALSE(Record(1).IsWeaponEnabled);
    Collectable* pickUp = MakePickUp(Type::Weapon, [&](Collectable& c) {
        c._Weapon = rifle;
        c._AmmoInWeapon = 50;
        c._AddToAmmoTotal = 7;
    });
    Take(pickUp, *by);
    Step();
    EXPECT_TRUE(Record(1).IsWeaponEnabled);
    EXPECT_EQ(Record(1).WeaponAmmoCount, 30);
    EXPECT_EQ(Reserve("556"), 27);
    EXPECT_FALSE(pickUp->GetGameObject()->IsActiveSelf());
}

// A gun already in use keeps its magazine as it is. The 50 offered rounds are first cut to the
// magazine size of 12 and then join the reserve together with the extra 3: 30 + 12 + 3 = 45.
TEST_F(CollectableTest, AWeaponPickUpForAnEnabledGunAddsTheClampedRoundsToTheReserve) {
    engine::Collider* by = PlayerBodyWithRig(TwoGuns());
    const std::int32_t magazine = Record(0).WeaponAmmoCount;
    Collectable* pickUp = MakePickUp(Type::Weapon, [&](Collectable& c) {
        c._Weapon = pistol;
        c._AmmoInWeapon = 50;
        c._AddToAmmoTotal = 3;
    });
    Take(pickUp, *by);
    Step();
    EXPECT_EQ(Reserve("9mm"), 30 + 12 + 3);
    EXPECT_EQ(Record(0).WeaponAmmoCount, magazine);
}

// With _Enable false the same kind of pick-up switches the gun off; the sniper is record 1 of the
// two guns.
TEST_F(CollectableTest, AWeaponPickUpThatDisablesTakesTheGunAway) {
    engine::Collider* by = PlayerBodyWithRig(TwoGuns());
    Collectable* pickUp = MakePickUp(Type::Weapon, [&](Collectable& c) {
        c._Weapon = sniper;
        c._Enable = false;
    });
    Take(pickUp, *by);
    Step();
    EXPECT_FALSE(Record(1).IsWeaponEnabled);
}

// The reserve is found through the ammunition asset, not through a gun: 5 Magnum rounds plus 4
// make 9. No frame passes between the take and the check, so the change must be immediate.
TEST_F(CollectableTest, AnAmmoPickUpAddsToItsReserve) {
    engine::Collider* by = PlayerBodyWithRig(TwoGuns());
    Collectable* pickUp = MakePickUp(Type::Ammo, [&](Collectable& c) {
        c._Ammo = sniper->AmmoProperty;
        c._AddToAmmoTotal = 4;
    });
    Take(pickUp, *by);
    EXPECT_EQ(Reserve("Magnum"), 9);
    EXPECT_FALSE(pickUp->GetGameObject()->IsActiveSelf());
}

// Three pick-ups fail in different ways: a gun the collection lacks, ammunition the hub has no
// reserve for, and a weapon pick-up with no weapon set. The exception must come before anything is
// changed, so the pick-up stays active and the reserves keep their 30 and 5.
TEST_F(CollectableTest, AGunOrAmmunitionTheRigCannotTakeIsAnErrorAndThePickUpStays) {
    engine::Collider* by = PlayerBodyWithRig(TwoGuns());
    auto stranger = MakeGun(9, "Stranger", MakeAmmo("Darts", 3));
    Collectable* gun = MakePickUp(Type::Weapon, [&](Collectable& c) { c._Weapon = stranger; });
    Collectable* darts =
        MakePickUp(Type::Ammo, [&](Collectable& c) { c._Ammo = stranger->AmmoProperty; });
    Collectable* empty = MakePickUp(Type::Weapon);
    for (Collectable* pickUp : {gun, darts, empty}) {
        EXPECT_ANY_THROW(Take(pickUp, *by));
        EXPECT_TRUE(pickUp->GetGameObject()->IsActiveSelf());
    }
    EXPECT_EQ(Reserve("9mm"), 30);
    EXPECT_EQ(Reserve("Magnum"), 5);
}

// The rows carry both amounts, so they also show that a health pick-up ignores _LivesToAdd and a
// lives pick-up ignores _HealthToAdd. Health stops at its maximum (95 + 10 gives 100, not 105) and
// so do lives (1 + 9 gives 3). An amount of zero or below changes nothing, yet the pick-up still
// counts as taken.
TEST_F(CollectableTest, HealthAndLivesPickUpsAddUpToTheirMaximumsEvenToANonPlayer) {
    struct Case {
        const char* what;
        Type type;
        float healthToAdd;
        std::int16_t livesToAdd;
        float expectedHealth;
        std::int16_t expectedLives;
    };
    const Case cases[] = {
        {"10 points at 95 of 100", Type::Health, 10.0f, 1, 100.0f, 1},
        {"0 points is taken and adds nothing", Type::Health, 0.0f, 1, 95.0f, 1},
        {"a life", Type::Lives, 10.0f, 1, 95.0f, 2},
        {"lives capped at the maximum", Type::Lives, 10.0f, 9, 95.0f, 3},
        {"negative lives add nothing", Type::Lives, 10.0f, -2, 95.0f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new object and pick-up per row keep one row's health and lives out of the next.
        engine::GameObject* zombie = engine::GameObject::Create("Zombie");
        auto* health = zombie->AddComponent<Health>();
        health->SetHealth(95.0f);
        auto* collider = zombie->AddComponent<engine::BoxCollider>();
        Collectable* pickUp = MakePickUp(c.type, [&](Collectable& p) {
            p._HealthToAdd = c.healthToAdd;
            p._LivesToAdd = c.livesToAdd;
        });
        Take(pickUp, *collider);
        EXPECT_FLOAT_EQ(health->HealthCount(), c.expectedHealth);
        EXPECT_EQ(health->LivesCount(), c.expectedLives);
        EXPECT_FALSE(pickUp->GetGameObject()->IsActiveSelf()) << "taken";
    }
}

TEST_F(CollectableTest, AColliderWithoutTheReceivingComponentLeavesThePickUpInPlace) {
    // A health on a parent or child of the collider's object does not count.
    engine::GameObject* parent = engine::GameObject::Create("Parent");
    parent->AddComponent<Health>();
    auto* stone = engine::GameObject::Create("Stone")->AddComponent<engine::BoxCollider>();
    stone->GetTransform()->SetParent(parent->GetTransform());
    for (Type type : {Type::Weapon, Type::Ammo, Type::Health, Type::Lives}) {
        // Gun and ammunition are filled in for the four kinds, so the missing receiver is the one
        // reason left for the pick-up to stay. Unlike a gun the hub refuses, this must pass
        // without an exception.
        Collectable* pickUp = MakePickUp(type, [this](Collectable& c) {
            c._Weapon = MakeGun(1, "Pistol", MakeAmmo("9mm", 30));
            c._Ammo = c._Weapon->AmmoProperty;
        });
        Take(pickUp, *stone);
        EXPECT_TRUE(pickUp->GetGameObject()->IsActiveSelf()) << static_cast<int>(type);
    }
}

TEST_F(CollectableTest, ATakenPickUpLeavesItsEffectForItsLifetimeAndIsDestroyedWhenAsked) {
    int effects = 0;
    engine::Resources::Register("Sparkle", [&effects](engine::GameObject&) { ++effects; });
    auto* zombie = engine::GameObject::Create("Zombie");
    zombie->AddComponent<Health>();
    auto* collider = zombie->AddComponent<engine::BoxCollider>();
    Collectable* pickUp = MakePickUp(Type::Health, [](Collectable& c) {
        c._DespawnType = Collectable::DespawnType::Destroy;
        c._AfterCollectionObject = engine::Resources::Load("Sparkle");
        c._AfterCollectionDespawnTime = 0.5f;
    });
    // A Ref turns false once its object is destroyed, which lets the test look at the pick-up
    // after its last frame; a raw pointer could not be checked then.
    engine::Ref<engine::GameObject> pickUpObject = pickUp->GetGameObject();
    auto* second = engine::GameObject::Create("Second");
    auto* secondHealth = second->AddComponent<Health>();
    secondHealth->SetHealth(50.0f);
    Take(pickUp, *collider);
    // The first take has only scheduled the destruction, so the pick-up can still be entered in
    // the same frame. It must remember that it was taken, or the second collider would gain health
    // and a second effect would appear.
    Take(pickUp, *second->AddComponent<engine::BoxCollider>());
    EXPECT_FLOAT_EQ(secondHealth->HealthCount(), 50.0f) << "taken once, though not yet destroyed";
    EXPECT_EQ(effects, 1);
    engine::Ref<engine::GameObject> sparkle = engine::GameObject::Find("Sparkle(Clone)");
    ASSERT_TRUE(sparkle);
    EXPECT_EQ(sparkle->GetTransform()->GetPosition(), glm::vec3(0.0f, 0.0f, 5.0f));
    Step();
    EXPECT_FALSE(pickUpObject) << "destroyed at the end of the frame";
    // The effect is looked at after 21 frames and again after 36, one check on either side of its
    // half second.
    Step(20);
    EXPECT_TRUE(sparkle);
    Step(15);
    EXPECT_FALSE(sparkle) << "gone after half a second";
}

TEST_F(CollectableTest, APlayerWalkingIntoThePickUpsTriggerTakesIt) {
    engine::GameObject* player = engine::GameObject::Create("Player");
    player->GetTransform()->SetPosition({0.0f, 0.0f, -5.0f});
    auto* health = player->AddComponent<Health>();
    health->SetHealth(50.0f);
    player->AddComponent<engine::BoxCollider>();
    // A kinematic body is not moved by forces, so the player stays where the test puts it.
    player->AddComponent<engine::Rigidbody>()->SetKinematic(true);
    // No setup is given, so the rise from 50 to 60 also fixes the default _HealthToAdd at 10.
    Collectable* pickUp = MakePickUp(Type::Health);
    // The player is still 10 units away along z; these frames show that the pick-up does not go
    // without contact.
    Step(2);
    EXPECT_TRUE(pickUp->GetGameObject()->IsActiveSelf());
    player->GetTransform()->SetPosition({0.0f, 0.0f, 5.0f});
    Step(3);
    EXPECT_FLOAT_EQ(health->HealthCount(), 60.0f);
    EXPECT_FALSE(pickUp->GetGameObject()->IsActiveSelf());
}

}  // namespace
}  // namespace kittest
