// The layer table: names to numbers and back, masks from names, and the collision matrix.

#include <iterator>
#include <set>

#include "PhysicsFixture.h"
#include "engine/core/Errors.h"

namespace physicstest {
namespace {

// Exercises the layer table through the fixture's Layers() accessor: lookups in both directions,
// masks built from names, renaming, range errors and the pairwise ignore matrix. GoogleTest builds
// a new fixture object, and with it a new runtime, for each test.
class LayerSettingsTest : public PhysicsTest {};

TEST_F(LayerSettingsTest, TheGameTableRoundTripsWithNonPlayerOnThirteen) {
    const char* names[] = {"Default",   "TransparentFX",  "Ignore Raycast",   "Water",
                           "UI",        "FirstPerson",    "ThirdPerson",      "Projectile",
                           "NonPlayer", "EffectToPlayer", "EffectFromPlayer", "ThirdPersonBarrier",
                           "Shop",      "Floor",          "WeaponSimulation"};
    // A set drops repeats, so the size check after the loop fails if two of the fifteen names
    // share a number.
    std::set<int> numbers;
    for (const char* name : names) {
        const int layer = Layers().NameToLayer(name);
        // An assertion rather than an expectation: a missing name gives -1, which LayerToName
        // refuses with an exception.
        ASSERT_GE(layer, 0) << name;
        EXPECT_EQ(Layers().LayerToName(layer), name);
        numbers.insert(layer);
    }
    EXPECT_EQ(numbers.size(), std::size(names)) << "every name has a layer of its own";
    EXPECT_EQ(Layers().NameToLayer("NonPlayer"), 13);
    EXPECT_EQ(Layers().NameToLayer("Ignore Raycast"), engine::kIgnoreRaycastLayer);
}

TEST_F(LayerSettingsTest, UnknownNamesGiveMinusOneAndNoMaskBits) {
    EXPECT_EQ(Layers().NameToLayer("Ducks"), -1);
    EXPECT_EQ(Layers().NameToLayer(""), -1) << "unnamed layers are not found by the empty name";
    EXPECT_EQ(Layers().GetMask({"Ducks"}), 0u);
    // The unknown name in the middle adds no bit and does not spoil its neighbours: bit 13 and the
    // floor's bit are still set.
    EXPECT_EQ(Layers().GetMask({"NonPlayer", "Ducks", "Floor"}),
              (1u << 13) | (1u << Layers().NameToLayer("Floor")));
}

TEST_F(LayerSettingsTest, ContentCanRenameLayersButNotReuseAName) {
    Layers().SetLayerName(30, "Decoys");
    EXPECT_EQ(Layers().NameToLayer("Decoys"), 30);
    EXPECT_THROW(Layers().SetLayerName(31, "Decoys"), engine::ArgumentError);
    // An empty name frees the slot: the old name stops resolving, while the number stays valid and
    // reads back as "".
    Layers().SetLayerName(30, "");
    EXPECT_EQ(Layers().NameToLayer("Decoys"), -1);
    EXPECT_EQ(Layers().LayerToName(30), "");
}

TEST_F(LayerSettingsTest, LayerNumbersOutsideTheTableRaise) {
    // Valid layers are 0 to 31, one for each bit of a mask, so these are the nearest bad values on
    // either side.
    for (int bad : {-1, 32}) {
        EXPECT_THROW(Layers().LayerToName(bad), engine::ArgumentError) << bad;
        EXPECT_THROW(Layers().SetLayerName(bad, "x"), engine::ArgumentError) << bad;
        EXPECT_THROW(Layers().IgnoreLayerCollision(0, bad), engine::ArgumentError) << bad;
        EXPECT_THROW(Layers().GetIgnoreLayerCollision(bad, 0), engine::ArgumentError) << bad;
    }
}

TEST_F(LayerSettingsTest, IgnoringAPairWorksBothWaysAndCanBeUndone) {
    // The pair has to start out colliding, or the checks after the change would prove nothing.
    EXPECT_FALSE(Layers().GetIgnoreLayerCollision(12, 13));
    Layers().IgnoreLayerCollision(12, 13);
    EXPECT_TRUE(Layers().GetIgnoreLayerCollision(12, 13));
    EXPECT_TRUE(Layers().GetIgnoreLayerCollision(13, 12));
    EXPECT_EQ(Layers().GetCollisionMask(12) & (1u << 13), 0u);
    EXPECT_EQ(Layers().GetCollisionMask(13) & (1u << 12), 0u);
    EXPECT_FALSE(Layers().GetIgnoreLayerCollision(13, 13)) << "other pairs are untouched";
    // Undone with the arguments swapped, which shows that both orders address the same pair.
    Layers().IgnoreLayerCollision(13, 12, false);
    EXPECT_FALSE(Layers().GetIgnoreLayerCollision(12, 13));
}

}  // namespace
}  // namespace physicstest
