#pragma once
// Start function that creates the persistent live-services object ("Services") before the first
// scene loads. Its twin Boostrapper does the same for the game's managers ("Systems").

#include <string_view>

namespace engine {
class GameObject;
}

class Bootstrapper {
public:
    static constexpr std::string_view kTemplateName = "Services";

    // Instantiates the "Services" template and keeps the copy across scene loads.
    static void Execute();

    // Instantiates the named template from the resources and keeps the copy across scene loads.
    // Gives the copy, or nullptr (with an error logged) when no template has that name, so the
    // game still starts, without what the template holds.
    static engine::GameObject* InstantiatePersistent(std::string_view templateName);
};
