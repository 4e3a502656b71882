/*
 * Turns a fixed table of named control points into scene objects: one root, with a child for each
 * row that carries a spline set from that row's points. Nothing is returned, so the object names
 * are what identify the curves afterwards.
 */
#include "content/scenes/FlightPaths.h"

#include <vector>

#include <glm/glm.hpp>

#include "content/scenes/SceneBuilding.h"
#include "engine/core/GameObject.h"
#include "engine/path/Spline.h"

namespace content {

namespace {

struct FlightPath {
    const char* name;
    // Points are in the child object's own space, and the first is zero in each row. BankRight is
    // BankLeft with x negated, so the two must change together to stay mirror images.
    std::vector<glm::vec3> points;
};

}  // namespace

void BuildFlightPaths() {
    // Metres from the spawn point: x sideways, y up, z away from the player.
    const FlightPath paths[] = {
        {"Rise",
         {{0.0f, 0.0f, 0.0f}, {0.0f, 4.0f, 4.0f}, {1.0f, 9.0f, 10.0f}, {2.0f, 14.0f, 17.0f}}},
        {"BankLeft",
         {{0.0f, 0.0f, 0.0f}, {-3.0f, 4.0f, 3.0f}, {-8.0f, 8.0f, 7.0f}, {-16.0f, 12.0f, 10.0f}}},
        {"BankRight",
         {{0.0f, 0.0f, 0.0f}, {3.0f, 4.0f, 3.0f}, {8.0f, 8.0f, 7.0f}, {16.0f, 12.0f, 10.0f}}},
        {"Weave",
         {{0.0f, 0.0f, 0.0f}, {3.0f, 5.0f, 4.0f}, {-2.0f, 10.0f, 9.0f}, {1.0f, 14.0f, 14.0f}}},
        {"FarAway",
         {{0.0f, 0.0f, 0.0f}, {-1.0f, 3.0f, 6.0f}, {-2.0f, 7.0f, 13.0f}, {-2.0f, 12.0f, 21.0f}}},
    };
    engine::GameObject* root = engine::GameObject::Create("FlightPaths");
    for (const FlightPath& path : paths) {
        AddChild(*root, path.name).AddComponent<engine::Spline>()->SetPoints(path.points);
    }
}

}  // namespace content
