#pragma once
// SurviveMode: the survive scene's marker. Nothing enters that mode yet, so it has no behaviour.

#include "engine/core/Component.h"

class SurviveMode : public engine::Component {
public:
    ENGINE_TYPE_NAME("SurviveMode")
};
