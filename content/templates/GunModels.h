#pragma once
// The placeholder look of the catalogue's guns, shared by the first-person models, the showcase
// models and the shop cases so that a gun has one shape everywhere. Sizes are in metres; a gun's
// frame runs along +z to its muzzle.

#include <array>
#include <string>
#include <string_view>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "content/scenes/SceneBuilding.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"

namespace content {

enum class GunFamily { Pistol, Smg, Rifle, Shotgun, Sniper, Throwable };

// Frame width, height and length, barrel length.
struct GunShape {
    glm::vec3 frame;
    float barrel;
    bool round;  // a throwable: a ball with no barrel

    // From the back of the frame to the muzzle.
    float Length() const { return frame.z + barrel; }
};

inline const GunShape& ShapeOf(GunFamily family) {
    static constexpr std::array<GunShape, 6> kShapes{{
        {{0.04f, 0.12f, 0.18f}, 0.02f, false},
        {{0.05f, 0.14f, 0.30f}, 0.08f, false},
        {{0.05f, 0.16f, 0.55f}, 0.20f, false},
        {{0.06f, 0.14f, 0.60f}, 0.25f, false},
        {{0.05f, 0.16f, 0.70f}, 0.35f, false},
        {{0.08f, 0.08f, 0.08f}, 0.0f, true},
    }};
    return kShapes[static_cast<std::size_t>(family)];
}

struct GunModel {
    std::string_view gunClass;
    GunFamily family;
};
// Every gun of the weapon catalogue, by class.
inline constexpr std::array<GunModel, 20> kGunModels{{
    {"Glock", GunFamily::Pistol},      {"M1911", GunFamily::Pistol},
    {"Baretta9", GunFamily::Pistol},   {"DesertEagle", GunFamily::Pistol},
    {"Magnum357", GunFamily::Pistol},  {"Tec9", GunFamily::Smg},
    {"MP5", GunFamily::Smg},           {"Uzi", GunFamily::Smg},
    {"P90", GunFamily::Smg},           {"Vector", GunFamily::Smg},
    {"AK47", GunFamily::Rifle},        {"M4A1", GunFamily::Rifle},
    {"ScarL", GunFamily::Rifle},       {"Spas12", GunFamily::Shotgun},
    {"AA12", GunFamily::Shotgun},      {"K98", GunFamily::Sniper},
    {"Dragonov", GunFamily::Sniper},   {"AWM", GunFamily::Sniper},
    {"Grenade", GunFamily::Throwable}, {"Flashbang", GunFamily::Throwable},
}};

// A child on its parent's layer, at a local position.
inline engine::GameObject& AddPart(engine::GameObject& parent, std::string name,
                                   const glm::vec3& position) {
    engine::GameObject& part = AddChild(parent, std::move(name));
    part.SetLayer(parent.GetLayer());
    part.GetTransform()->SetLocalPosition(position);
    return part;
}

// A drawn shape of the given size under `parent`; the size stays off the parent so its other
// children keep metric positions.
inline engine::GameObject& AddMesh(engine::GameObject& parent, std::string name,
                                   engine::PrimitiveMesh mesh, const glm::vec3& position,
                                   const glm::vec3& size) {
    engine::GameObject& part = AddPart(parent, std::move(name), position);
    part.GetTransform()->SetLocalScale(size);
    part.AddComponent<engine::MeshRenderer>(mesh);
    return part;
}

// Where the barrel ends, in the frame's space.
inline glm::vec3 MuzzlePoint(const GunShape& shape) {
    return {0.0f, shape.round ? 0.0f : shape.frame.y / 4.0f, shape.frame.z / 2.0f + shape.barrel};
}

// The frame and barrel under `body`.
inline void AddGunBody(engine::GameObject& body, const GunShape& shape) {
    const glm::vec3& frame = shape.frame;
    AddMesh(body, "Frame",
            shape.round ? engine::PrimitiveMesh::Sphere : engine::PrimitiveMesh::Cube,
            glm::vec3(0.0f), frame);
    if (shape.barrel > 0.0f) {
        // A cylinder stands along its y axis, two units tall: laid along z, out of the frame.
        engine::GameObject& barrel =
            AddMesh(body, "Barrel", engine::PrimitiveMesh::Cylinder,
                    {0.0f, frame.y / 4.0f, frame.z / 2.0f + shape.barrel / 2.0f},
                    {0.02f, shape.barrel / 2.0f, 0.02f});
        barrel.GetTransform()->SetLocalRotation(
            glm::angleAxis(glm::radians(90.0f), glm::vec3(1.0f, 0.0f, 0.0f)));
    }
}

}  // namespace content
