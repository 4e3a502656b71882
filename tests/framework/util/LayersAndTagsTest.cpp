// The generated tables of layer names and tags, and how a layer descriptor follows the layer
// settings at the time of each call.

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "UtilFixture.h"
#include "engine/physics/LayerSettings.h"
#include "framework/util/Layers.h"
#include "framework/util/Tags.h"

namespace utiltest {
namespace {

using ::testing::ElementsAreArray;

// The names are gathered in the order of the list, so the comparison below also catches two layers
// that changed places.
std::vector<std::string_view> Names() {
    std::vector<std::string_view> names;
    for (const LayerDescriptor& layer : Layers::List) {
        names.push_back(layer.GetName());
    }
    return names;
}

class LayersTest : public RuntimeTest {};

TEST_F(LayersTest, ListHoldsTheFifteenLayersInOrder) {
    EXPECT_THAT(Names(),
                ElementsAreArray<std::string_view>(
                    {"Default", "TransparentFX", "Ignore Raycast", "Water", "UI", "FirstPerson",
                     "ThirdPerson", "Projectile", "NonPlayer", "EffectToPlayer", "EffectFromPlayer",
                     "ThirdPersonBarrier", "Shop", "Floor", "WeaponSimulation"}));
    // Written in the same order as the names above. The loop then ties each constant to the entry
    // at its index, so that Layers::Water, say, cannot carry the name "UI".
    const LayerDescriptor fields[] = {Layers::Default,
                                      Layers::TransparentFX,
                                      Layers::IgnoreRaycast,
                                      Layers::Water,
                                      Layers::UI,
                                      Layers::FirstPerson,
                                      Layers::ThirdPerson,
                                      Layers::Projectile,
                                      Layers::NonPlayer,
                                      Layers::EffectToPlayer,
                                      Layers::EffectFromPlayer,
                                      Layers::ThirdPersonBarrier,
                                      Layers::Shop,
                                      Layers::Floor,
                                      Layers::WeaponSimulation};
    for (std::size_t i = 0; i < Layers::List.size(); ++i) {
        EXPECT_EQ(fields[i].GetName(), Layers::List[i].GetName()) << i;
    }
}

TEST_F(LayersTest, EveryNameHasItsOwnLayerInTheDefaultSettings) {
    const engine::LayerSettings& settings = engine::LayerSettings::Current();
    std::set<int> numbers;
    for (const LayerDescriptor& layer : Layers::List) {
        SCOPED_TRACE(std::string(layer.GetName()));
        const int number = layer.GetLayer();
        // This stops the test on -1, the answer for an unknown name, because shifting by a
        // negative number below would be undefined.
        ASSERT_GE(number, 0);
        EXPECT_EQ(settings.LayerToName(number), layer.GetName());
        // The mask has the one bit of the layer's number set: layer 13 gives 1 << 13 = 8192.
        EXPECT_EQ(layer.GetMask(), engine::LayerMask{1} << number);
        numbers.insert(number);
    }
    // A set keeps equal numbers once, so a smaller size here would mean that two names share a
    // layer.
    EXPECT_EQ(numbers.size(), Layers::List.size());
    // The loop accepts any number as long as the names agree, so this one is pinned by itself.
    EXPECT_EQ(Layers::NonPlayer.GetLayer(), 13) << "the layer the weapon kit damages";
}

TEST_F(LayersTest, LookupFollowsTheSettingsAtEachCall) {
    // A reference to the live settings, not a copy: the renames below are what the descriptor's
    // next lookup sees.
    engine::LayerSettings& settings = engine::LayerSettings::Current();
    const int floor = Layers::Floor.GetLayer();
    settings.SetLayerName(floor, "");
    // With no layer of that name left, the number is -1 and the mask is 0, so a test against the
    // mask matches no layer.
    EXPECT_EQ(Layers::Floor.GetLayer(), -1);
    EXPECT_EQ(Layers::Floor.GetMask(), 0u);

    // The name comes back at another number. A descriptor that remembered its first answer would
    // fail here.
    settings.SetLayerName(25, "Floor");
    EXPECT_EQ(Layers::Floor.GetLayer(), 25);
    EXPECT_EQ(Layers::Floor.GetMask(), 1u << 25);
}

TEST(TagsTest, ListHoldsTheFourteenTagsInOrderEachItsOwnName) {
    // "DeathBody" and "Deathbody" differ only in one letter's case and are two separate tags;
    // neither may be merged into the other.
    EXPECT_THAT(Tags::List, ElementsAreArray<std::string_view>(
                                {"Untagged", "Respawn", "Finish", "EditorOnly", "MainCamera",
                                 "Player", "GameController", "Loose", "DeathBody", "Deathbody",
                                 "Terrain", "Trigger", "Magazine", "HeadShot"}));
    const char* const fields[] = {
        Tags::Untagged, Tags::Respawn,        Tags::Finish,   Tags::EditorOnly, Tags::MainCamera,
        Tags::Player,   Tags::GameController, Tags::Loose,    Tags::DeathBody,  Tags::Deathbody,
        Tags::Terrain,  Tags::Trigger,        Tags::Magazine, Tags::HeadShot};
    for (std::size_t i = 0; i < Tags::List.size(); ++i) {
        // Wrapping the pointer in a string_view compares the text; two plain pointers would be
        // compared by address.
        EXPECT_EQ(std::string_view(fields[i]), Tags::List[i]) << i;
    }
}

}  // namespace
}  // namespace utiltest
