#pragma once
// Renames copies: strips the engine's seven-character "(Clone)" suffix so a copy bears its
// template's name.

#include <cstdint>

namespace engine {
class GameObject;
}

namespace Torvane::Utilities::General {

class ObjectNamer {
public:
    ObjectNamer() = delete;

    // Removes that many characters from the end of the object's name; a name shorter than the
    // count becomes empty.
    static void ShortenName(engine::GameObject& gameObjectToNameShorten,
                            std::uint8_t numberOfCharactersToShortenBy = 7);
};

}  // namespace Torvane::Utilities::General
