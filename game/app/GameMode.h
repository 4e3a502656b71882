#pragma once
// The modes of the scene flow, held by GameManager and changed only by GameManager::ChangeGameMode.
// SIMULATION is the home scene with the gun showcase; TUTORIAL loads only the hunting field and
// nothing asks for it.

enum class GameMode : int {
    TUTORIAL = 0,
    SIMULATION = 1,
    PRACTICE = 2,
    TIME_ATTACK = 3,
    SURVIVE = 4,
};
