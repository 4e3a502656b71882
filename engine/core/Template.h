#pragma once
// A named template: the C++ builder that fills a fresh root object with its children and
// components, as an editor-made template would. Registered with Resources, copied by Instantiate.

#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/TypeName.h"

namespace engine {

class GameObject;

class Template final : public Object {
public:
    ENGINE_TYPE_NAME("Engine.Template")

    // Fills `root` (already named after the template, at the identity pose) with the template's
    // content. It may set the root's local pose, tag, layer and active flag.
    using Builder = std::function<void(GameObject& root)>;

    Template(std::string name, Builder builder);
    const Builder& GetBuilder() const { return builder_; }

private:
    Builder builder_;
};

}  // namespace engine
