#pragma once
// The project's object tags by name. Each constant is its own name; "DeathBody" and "Deathbody"
// are two separate tags of the project.

#include <array>
#include <string_view>

class Tags {
public:
    Tags() = delete;

    // Plain C strings so that they pass straight to SetTag, CompareTag and FindWithTag.
    static constexpr const char* Untagged = "Untagged";
    static constexpr const char* Respawn = "Respawn";
    static constexpr const char* Finish = "Finish";
    static constexpr const char* EditorOnly = "EditorOnly";
    static constexpr const char* MainCamera = "MainCamera";
    static constexpr const char* Player = "Player";
    static constexpr const char* GameController = "GameController";
    static constexpr const char* Loose = "Loose";
    static constexpr const char* DeathBody = "DeathBody";
    static constexpr const char* Deathbody = "Deathbody";
    static constexpr const char* Terrain = "Terrain";
    static constexpr const char* Trigger = "Trigger";
    static constexpr const char* Magazine = "Magazine";
    static constexpr const char* HeadShot = "HeadShot";

    // Every tag above, in the same order.
    static constexpr std::array<std::string_view, 14> List{
        Untagged, Respawn,   Finish,    EditorOnly, MainCamera, Player,   GameController,
        Loose,    DeathBody, Deathbody, Terrain,    Trigger,    Magazine, HeadShot};
};
