#pragma once
// "SurviveScene" (build index 5), added on top of the hunting field: only the survive mode's
// marker, since nothing enters that mode yet.
//
//   SurviveMode (SurviveMode)

namespace engine {
class Scene;
}

namespace content {

void BuildSurviveScene(engine::Scene& scene);

}  // namespace content
