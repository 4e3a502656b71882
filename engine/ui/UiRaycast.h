#pragma once
// The UI hit test: which graphic is topmost under a screen point. Canvases are tried from the top
// (highest sort order; on a tie the later canvas); within a canvas, what is drawn last is on top:
// a later sibling over an earlier one, a child over its parent. A graphic counts when it is a
// raycast target, enabled, active in the hierarchy, holds the point in its rectangle, and every
// canvas group above it blocks raycasts.

#include <vector>

#include <glm/glm.hpp>

namespace engine {

class Canvas;
class GameObject;
class Graphic;

struct UiHit {
    GameObject* object = nullptr;  // the graphic's object; nullptr for no hit
    Graphic* graphic = nullptr;
};

// Screen-space root canvases only; the others are skipped.
UiHit RaycastUi(const std::vector<Canvas*>& canvases, glm::vec2 screenPoint);

}  // namespace engine
