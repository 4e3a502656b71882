#pragma once
// Base of the game's configuration assets: records authored as data (assets/*.json), shared by
// whoever holds them. Make them with std::make_shared.

#include "engine/core/Object.h"
#include "engine/core/TypeName.h"

class CustomScriptableObject : public engine::Object {
public:
    ENGINE_TYPE_NAME("CustomScriptableObject")
};
