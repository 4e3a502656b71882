/*
 * Cuts a number of characters off an object's name, whatever they are.
 */
#include "kit/general/ObjectNamer.h"

#include <string>

#include "engine/core/GameObject.h"

namespace Torvane::Utilities::General {

void ObjectNamer::ShortenName(engine::GameObject& gameObjectToNameShorten,
                              std::uint8_t numberOfCharactersToShortenBy) {
    const std::string& name = gameObjectToNameShorten.GetName();
    // Compares before subtracting because the unsigned size would wrap: "Gun(Clone)" keeps 10 - 7
    // = 3 characters.
    const std::size_t kept = name.size() > numberOfCharactersToShortenBy
                                 ? name.size() - numberOfCharactersToShortenBy
                                 : 0;
    gameObjectToNameShorten.SetName(name.substr(0, kept));
}

}  // namespace Torvane::Utilities::General
