#include "content/scenes/FieldDressing.h"

#include <cstddef>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "content/scenes/FieldShapes.h"
#include "content/scenes/SceneBuilding.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "game/environment/EnvironmentManager.h"

namespace content {

namespace {

using engine::GameObject;
using engine::PrimitiveMesh;

struct Season {
    const char* name;
    glm::vec4 leaves;
    glm::vec4 grass;
};

struct Preset {
    const char* effect;
    glm::vec4 sky;
    glm::vec4 light;
    int season;
};

// Index of each season object in EnvironmentManager::seasons.
constexpr int kSpring = 0;
constexpr int kSummer = 1;
constexpr int kAutumn = 2;
constexpr int kWinter = 3;

constexpr Season kSeasons[] = {
    {"Spring", {0.45f, 0.75f, 0.35f, 1.0f}, {0.4f, 0.7f, 0.3f, 1.0f}},
    {"Summer", {0.2f, 0.5f, 0.15f, 1.0f}, {0.35f, 0.6f, 0.2f, 1.0f}},
    {"Autumn", {0.85f, 0.45f, 0.1f, 1.0f}, {0.6f, 0.55f, 0.25f, 1.0f}},
    {"Winter", {0.9f, 0.93f, 0.95f, 1.0f}, {0.85f, 0.88f, 0.9f, 1.0f}},
};

// Preset 0 is the field's look before the tutorial is completed: a clear day.
constexpr Preset kPresets[] = {
    {"Sunbeams", {0.45f, 0.7f, 1.0f, 1.0f}, {1.0f, 0.96f, 0.88f, 1.0f}, kSummer},
    {"Rain", {0.55f, 0.6f, 0.65f, 1.0f}, {0.75f, 0.78f, 0.82f, 1.0f}, kSpring},
    {"FallingLeaves", {0.95f, 0.6f, 0.4f, 1.0f}, {1.0f, 0.7f, 0.45f, 1.0f}, kAutumn},
    {"Snowfall", {0.8f, 0.85f, 0.92f, 1.0f}, {0.85f, 0.9f, 1.0f, 1.0f}, kWinter},
};
// The presets' sky materials, in preset order.
constexpr const char* kSkies[] = {"Sky_SummerDay", "Sky_SpringShower", "Sky_AutumnDusk",
                                  "Sky_WinterSnow"};
static_assert(std::size(kPresets) == std::size(kSkies));

// Trees stand behind and beside the ducks' zone, tufts of grass in front of it; none lies on the
// line from the player's eyes to the sky above the zone.
constexpr glm::vec3 kTrees[] = {{-16.0f, 0.0f, 12.0f}, {-9.0f, 0.0f, 22.0f}, {0.0f, 0.0f, 28.0f},
                                {10.0f, 0.0f, 24.0f},  {17.0f, 0.0f, 10.0f}, {-20.0f, 0.0f, -4.0f},
                                {20.0f, 0.0f, -6.0f}};
constexpr glm::vec3 kTufts[] = {{-7.0f, 0.0f, -2.0f}, {-3.0f, 0.0f, 0.0f}, {2.0f, 0.0f, -1.0f},
                                {6.0f, 0.0f, 1.0f},   {-5.0f, 0.0f, 6.0f}, {4.0f, 0.0f, 7.0f}};
// Where the decorative ducks sit, in the grass beyond the spawn zone's near edge.
constexpr glm::vec3 kDecorativeDucks[] = {
    {-6.0f, 0.0f, 4.0f}, {-2.0f, 0.0f, 8.0f}, {3.0f, 0.0f, 5.0f}, {7.0f, 0.0f, 9.0f}};

void BuildSeason(GameObject& season, const Season& look) {
    const auto bark = FlatColour("Bark", {0.4f, 0.27f, 0.15f, 1.0f});
    const auto leaves = FlatColour(std::string(look.name) + "Leaves", look.leaves);
    const auto grass = FlatColour(std::string(look.name) + "Grass", look.grass);
    // The season's meadow over the floor (which is only there to stand on): a hair above it, so
    // the two never fight over which is in front.
    AddShape(season, "Meadow", PrimitiveMesh::Plane, {0.0f, 0.02f, 0.0f}, {20.0f, 1.0f, 20.0f},
             grass);
    int n = 0;
    for (const glm::vec3& at : kTrees) {
        GameObject& tree = AddChild(season, "Tree" + std::to_string(++n));
        tree.GetTransform()->SetLocalPosition(at);
        AddShape(tree, "Trunk", PrimitiveMesh::Cylinder, {0.0f, 1.5f, 0.0f}, {0.5f, 1.5f, 0.5f},
                 bark);
        AddShape(tree, "Crown", PrimitiveMesh::Sphere, {0.0f, 4.0f, 0.0f}, glm::vec3(3.5f), leaves);
    }
    n = 0;
    for (const glm::vec3& at : kTufts) {
        AddShape(season, "Grass" + std::to_string(++n), PrimitiveMesh::Cube,
                 at + glm::vec3(0, 0.2f, 0), {1.2f, 0.4f, 0.6f}, grass);
    }
}

GameObject& BuildDecorativeDuck(GameObject& parent, int number, const glm::vec3& at) {
    const auto feathers = FlatColour("DuckFeathers", {0.45f, 0.35f, 0.25f, 1.0f});
    const auto head = FlatColour("DuckHead", {0.1f, 0.45f, 0.2f, 1.0f});
    GameObject& duck = AddChild(parent, "Duck" + std::to_string(number));
    duck.GetTransform()->SetLocalPosition(at);
    // Turned a little towards the player, as ducks idling in the grass would be.
    duck.GetTransform()->SetLocalEulerAngles({0.0f, 160.0f + 15.0f * number, 0.0f});
    AddShape(duck, "Body", PrimitiveMesh::Sphere, {0.0f, 0.2f, 0.0f}, {0.35f, 0.25f, 0.5f},
             feathers);
    AddShape(duck, "Head", PrimitiveMesh::Sphere, {0.0f, 0.42f, 0.22f}, glm::vec3(0.18f), head);
    return duck;
}

}  // namespace

void BuildFieldDressing(engine::Light& sun) {
    GameObject* effects = GameObject::Create("Effects");
    GameObject* seasons = GameObject::Create("Seasons");
    GameObject* ducks = GameObject::Create("DecorativeDucks");

    GameObject* managerObject = GameObject::Create("EnvironmentManager");
    auto* manager = managerObject->AddComponent<EnvironmentManager>();
    manager->dirLight = &sun;
    manager->skyboxRotateSpeed = 1.0f;

    for (const Season& look : kSeasons) {
        GameObject& season = AddChild(*seasons, look.name);
        BuildSeason(season, look);
        manager->seasons.emplace_back(&season);
    }

    const auto drops = FlatColour("Drops", {0.7f, 0.8f, 1.0f, 0.5f});
    for (std::size_t i = 0; i < std::size(kPresets); ++i) {
        const Preset& preset = kPresets[i];
        // A weather effect is a sheet of particles drawn high over the field.
        GameObject& effect = AddShape(*effects, preset.effect, PrimitiveMesh::Quad,
                                      {0.0f, 12.0f, 6.0f}, {40.0f, 20.0f, 1.0f}, drops);
        effect.SetActive(false);
        auto sky = std::make_shared<engine::Material>(kSkies[i]);
        sky->SetColor("_Tint", preset.sky);
        sky->SetFloat("_Rotation", 0.0f);
        EnvData look;
        look.effect = &effect;
        look.skyboxMat = std::move(sky);
        look.lightColor = preset.light;
        look.seasonId = preset.season;
        manager->envDatas.push_back(std::move(look));
    }

    int n = 0;
    for (const glm::vec3& at : kDecorativeDucks) {
        manager->ducks.emplace_back(BuildDecorativeDuck(*ducks, ++n, at).GetTransform());
    }
}

}  // namespace content
