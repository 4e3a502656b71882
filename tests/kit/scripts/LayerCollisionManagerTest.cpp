// The layer-collision manager: at start it looks the kit's layers up and switches off exactly the
// listed pairs, both ways, leaving the other ten pairs among them and every other layer as they
// were; a table without one of the layers is reported and left unchanged.

#include "kit/scripts/LayerCollisionManager.h"

#include <set>
#include <string>
#include <utility>

#include "engine/physics/LayerSettings.h"
#include "tests/engine/core/RuntimeFixture.h"

namespace kittest {
namespace {

using Torvane::Scripts::LayerCollisionManager;

class LayerCollisionManagerTest : public enginetest::RuntimeTest {
protected:
    engine::LayerSettings& Layers() { return engine::LayerSettings::Current(); }
    LayerCollisionManager* MakeManager() {
        return engine::GameObject::Create("Layers")->AddComponent<LayerCollisionManager>();
    }
};

const char* const kKitLayers[] = {"Default",          "FirstPerson",       "ThirdPerson",
                                  "Projectile",       "NonPlayer",         "EffectToPlayer",
                                  "EffectFromPlayer", "ThirdPersonBarrier"};

TEST_F(LayerCollisionManagerTest, ItSwitchesOffTheListedPairsBothWaysAndNothingElse) {
    LayerCollisionManager* manager = MakeManager();
    Step();
    EXPECT_EQ(manager->Default, 0);
    EXPECT_EQ(manager->NonPlayer, 13);
    EXPECT_EQ(manager->ThirdPersonBarrier, Layers().NameToLayer("ThirdPersonBarrier"));

    std::set<std::pair<std::string, std::string>> off;
    for (const auto& [a, b] : LayerCollisionManager::IgnoredPairs()) {
        off.insert({a, b});
        off.insert({b, a});
    }
    int ignored = 0;
    for (const char* a : kKitLayers) {
        for (const char* b : kKitLayers) {
            const bool expected = off.count({a, b}) > 0;
            EXPECT_EQ(
                Layers().GetIgnoreLayerCollision(Layers().NameToLayer(a), Layers().NameToLayer(b)),
                expected)
                << a << " with " << b;
            ignored += expected && std::string(a) <= b ? 1 : 0;
        }
    }
    EXPECT_EQ(ignored, 26) << "each listed pair is distinct";
    // The kept pairs the level relies on: bullets hit characters' bodies, characters meet.
    EXPECT_FALSE(Layers().GetIgnoreLayerCollision(0, 13));
    EXPECT_FALSE(Layers().GetIgnoreLayerCollision(13, 13));
    const int floor = Layers().NameToLayer("Floor");
    for (const char* a : kKitLayers) {
        EXPECT_FALSE(Layers().GetIgnoreLayerCollision(Layers().NameToLayer(a), floor)) << a;
    }
}

TEST_F(LayerCollisionManagerTest, ALayerMissingFromTheTableIsReportedAndChangesNothing) {
    const int barrier = Layers().NameToLayer("ThirdPersonBarrier");
    Layers().SetLayerName(barrier, "");
    const unsigned revision = Layers().GetRevision();
    LayerCollisionManager* manager = MakeManager();
    Step();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "\"ThirdPersonBarrier\""));
    EXPECT_EQ(Layers().GetRevision(), revision);
    EXPECT_EQ(manager->ThirdPersonBarrier, -1);
}

}  // namespace
}  // namespace kittest
