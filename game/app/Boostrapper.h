#pragma once
// Start function that creates the persistent "Systems" object, the managers that outlive every
// scene, before the first scene loads. The name is spelled so on purpose: it is the name the start
// function is registered and known by, beside Bootstrapper ("Services").

#include <string_view>

class Boostrapper {
public:
    static constexpr std::string_view kTemplateName = "Systems";

    // Instantiates the "Systems" template and keeps the copy across scene loads.
    static void Execute();
};
