// The gun stand: paging wraps at both ends and passes over ids without a record, a missing id
// changes nothing, and each change slides the old gun out to one side while the new one comes
// in from the other.

#include "game/showcase/WeaponManager.h"

#include "tests/game/showcase/ShowcaseFixture.h"

namespace showcasetest {
namespace {

class WeaponManagerTest : public ShowcaseTest {};

TEST_F(WeaponManagerTest, NextAndBackWrapAndSkipIdsWithoutARecord) {
    struct Case {
        const char* name;
        std::vector<int> ids;
        int from;
        bool next;
        int expected;
    };
    const Case cases[] = {
        {"next from the last", {}, 20, true, 1},
        {"back from the first", {}, 1, false, 20},
        {"next in the middle", {}, 7, true, 8},
        {"next over a gap", {1, 2, 5}, 2, true, 5},
        {"back over a gap", {1, 2, 5}, 5, false, 2},
        {"back from the first with a gap at the end", {1, 2, 5}, 1, false, 5},
        {"next from the highest with a gap", {1, 2, 5}, 5, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.ids.empty()) {
            UseCatalogue(20);
        } else {
            frameworktest::Catalogue catalogue;
            for (int id : c.ids) {
                catalogue.push_back(
                    frameworktest::MakeCatalogue({{id, WeaponType::Pistol, id == 1 ? 0 : 100}})
                        .front());
            }
            UseCatalogue(std::move(catalogue));
        }
        ASSERT_NE(stand->SpawnWeapon(c.from, true), nullptr);
        engine::GameObject* before = stand->GetShownWeapon();
        std::int32_t id = -1;
        if (c.next) {
            stand->NextWeapon(id);
        } else {
            stand->BackWeapon(id);
        }
        EXPECT_EQ(id, c.expected);
        EXPECT_EQ(stand->GetLastID(), c.expected);
        // Always a new object, even when the same gun comes back.
        EXPECT_NE(stand->GetShownWeapon(), before);
        Run(1.0);
    }
}

TEST_F(WeaponManagerTest, AnIdWithoutARecordChangesNothing) {
    UseCatalogue(3);
    engine::GameObject* shown = Show(2);
    log.Clear();
    EXPECT_EQ(stand->SpawnWeapon(9, true), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Missing ID: 9"));
    EXPECT_EQ(stand->GetShownWeapon(), shown);
    EXPECT_EQ(stand->GetLastID(), 2);
    Run(1.0);
    EXPECT_FALSE(shown->IsDestroyed());
}

TEST_F(WeaponManagerTest, TheOldGunSlidesOutAndIsDestroyedWhileTheNewOneSlidesIn) {
    UseCatalogue(3);
    stand->container->SetEulerAngles({0.0f, 40.0f, 0.0f});  // the stand squares it first
    engine::GameObject* first = stand->SpawnWeapon(1, true);
    ASSERT_NE(first, nullptr);
    // "Left" brings the new gun in from -z, at its resting height.
    EXPECT_EQ(first->GetTransform()->GetPosition(), glm::vec3(0.0f, kRestY, -30.0f));
    EXPECT_EQ(stand->container->GetRotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    Run(WeaponManager::kSlideSeconds + 2 * kFrame);
    EXPECT_EQ(first->GetTransform()->GetLocalPosition(), glm::vec3(0.0f, kRestY, 0.0f));

    // The other way: in from +z, the old one out to -z.
    const engine::Ref<engine::GameObject> leaving(first);
    engine::GameObject* second = stand->SpawnWeapon(2, false);
    EXPECT_EQ(second->GetTransform()->GetPosition().z, 30.0f);
    Run(WeaponManager::kSlideSeconds / 2);
    EXPECT_FALSE(first->IsDestroyed());
    EXPECT_LT(first->GetTransform()->GetLocalPosition().z, 0.0f);
    EXPECT_GT(second->GetTransform()->GetLocalPosition().z, 0.0f);
    Run(WeaponManager::kSlideSeconds / 2 + 3 * kFrame);
    EXPECT_TRUE(leaving.IsMissing());
    EXPECT_EQ(second->GetTransform()->GetLocalPosition(), glm::vec3(0.0f, kRestY, 0.0f));
    EXPECT_EQ(stand->GetShownWeapon(), second);
}

TEST_F(WeaponManagerTest, TheStandStartsFromTheEquippedGun) {
    DataManager& data = UseCatalogue(4);
    data.SetEquippedWeaponID(3);
    auto* other = engine::GameObject::Create("Stand2")->AddComponent<WeaponManager>();
    other->container = stand->container;
    Step();
    std::int32_t id = 0;
    other->NextWeapon(id);
    EXPECT_EQ(id, 4);
}

}  // namespace
}  // namespace showcasetest
