/*
 * Forwards template calls to the current runtime; throws std::logic_error when none exists.
 */
#include "engine/core/Resources.h"

#include "engine/core/Errors.h"
#include "engine/core/Runtime.h"

namespace engine {

// Reusing a name can leave earlier returned pointers dangling.
Template* Resources::Register(std::string name, Template::Builder builder) {
    return Runtime::Current().RegisterTemplate(std::move(name), std::move(builder));
}

Template* Resources::Load(std::string_view name) {
    return Runtime::Current().FindTemplate(name);
}

}  // namespace engine
