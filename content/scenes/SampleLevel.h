#pragma once
// The weapon kit's sample level, where its sample gameplay runs: a first-person player who can
// die and come back, zombies that chase the player over a baked walkable floor, pick-ups, falling
// targets, a boundary, two waves, and the kit's pause, death and end menus. Two scenes of the build
// list (BuildList.h); their level list and scene actions name only each other, so the kit's pause
// and end flags that the level sets never reach the duck game's scenes.
//
// "SampleMenuScene", the level list (SampleLevelMenu.cpp):
//   MenuCanvas (Canvas; GeneralUI over Main, Levels and Info; LevelSelectionOrganiser;
//               ApplicationStateEvents)
//     Main     Play -> ChangeMenu(1), Quit -> Close
//     Levels   Level1 .. Level6 (the organiser fills the first from the one scene entry, the
//              sample level), Back -> ChangeMenu(0); a level button opens Info
//     Info     Title, Description, Start -> LevelSelectionOrganiser::ChangeScene, Back
//
// "SampleLevelScene", the level. World in metres, y up, the floor's top at y 0; the player starts
// at kSampleLevelPlayerStart looking along +z, the zombies come from the far side (z 12) round the
// wall between them (SampleLevelWorld.h):
//   Floor            (BoxCollider, layer "Floor"; NavMeshSurface baked at start) 30 x 30
//   Obstacle         (BoxCollider) a wall 8 m wide and 2 m high across the middle (z 2)
//   Directional Light
//   Player           the first-person rig (PlayerRig.h) carrying the rifle, tag "Player", with a
//                    full turn of look, Health (2 lives), PlayerDeath, the body's CapsuleCollider,
//                    an AudioListener on the camera and a WeaponCamera under it
//   Deathbody        (Rigidbody, CapsuleCollider) tag "Deathbody", falls where the player died
//   PlayerRespawn    (PlayerRespawn) Points/Point1 .. Point3, sequential, dropped to the ground;
//                    each spawn restores the player's health
//   Zombies          Zombie1 .. Zombie4 (SampleTemplates.h), inactive until respawned
//   ZombieRespawn    (NonPlayerRespawn) Points/Point1 .. Point4 along the far side, one spawn at
//                    start and one every 1.5 s while any is despawned or not yet out
//   Pickups          Weapon (the grenade), Ammo (60 rifle rounds), Health (25), Lives (1), each a
//                    Collectable on a half-metre trigger sphere near the respawn points;
//                    HealthRespawn (GeneralRespawn, Reset) brings the health back 10 s after
//   Targets          (TargetFallCounter) Target1 .. Target3, boards standing on the floor on the
//                    left, and the Sweeper (Moveable, kinematic) that knocks them down; inactive
//                    until wave 2
//   Crate            a loose box, tag "Loose"
//   Boundary         (BoundaryManager) the floor's box, 20 m high
//   Level            (LayerCollisionManager, CursorManager, GameplayDataManager, WaveManager);
//                    KillObjective (NonPlayerKillCounter, 3 kills) inactive until wave 1
//   LevelCanvas      the HUD and the menus (SampleLevelCanvas.h)
//
// Bindings: the player's health damage -> PlayerHUD::PlayDamageEffects; its death with lives left
// -> PlayerDeath::EnableDeath; its death without -> EnableDeath and FailMenu::
// EnableDelayedEndGame(3). Wave 1 activates KillObjective; its three kills end the wave, which
// deactivates it and starts wave 2; wave 2 zeroes the objective's count, activates the targets
// and sends the sweeper across them; the last one down ends the wave, which shows the success
// menu two seconds later.

#include <memory>
#include <string_view>

#include <glm/vec3.hpp>

namespace engine {
class Scene;
}

namespace Torvane::Scripts {
class WeaponCollection;
}

namespace content {

inline constexpr std::string_view kSampleMenuScene = "SampleMenuScene";
inline constexpr std::string_view kSampleLevelScene = "SampleLevelScene";

// Where the player's feet stand at the start, and the first of its respawn points.
inline const glm::vec3 kSampleLevelPlayerStart{0.0f, 0.0f, -10.0f};
// The walkable floor: centred on the origin, this wide along x and z.
inline constexpr float kSampleLevelFloorSize = 30.0f;

// Slash paths of what scripts and tests press and read.
inline constexpr std::string_view kSampleFirePath = "LevelCanvas/HUD/Fire";
inline constexpr std::string_view kSampleRespawnButtonPath = "LevelCanvas/DeathMenu/Respawn";

// `playerWeapons`: the guns the kit's player collection holds (assets/kit_weapons.json); the level
// hands its player a rifle and a pistol from it, and offers the grenade as a pick-up. Without them
// the level has no guns and the weapon component says why.
void BuildSampleLevelScene(
    engine::Scene& scene, const std::shared_ptr<Torvane::Scripts::WeaponCollection>& playerWeapons);

void BuildSampleMenuScene(engine::Scene& scene);

}  // namespace content
