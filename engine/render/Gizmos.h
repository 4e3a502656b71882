#pragma once
// Scene-view debug drawing: markers that an editor's scene view shows and a game never does. Calls
// go to one installable sink; with none installed (headless runs, the game itself) every call
// does nothing. No renderer draws them yet; tests install a GizmoCapture.
//
// Process-wide, like the log sinks, rather than the runtime's: a scene view outlives the runtime it
// looks at, and the editor drawing hooks that call this run outside the frame loop, where no
// current runtime need exist. Main thread only.

#include <memory>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

enum class GizmoShape { Sphere, Cube, WireCube };

// One drawn shape, in the colour current when it was drawn.
struct GizmoDraw {
    GizmoShape shape = GizmoShape::Sphere;
    glm::vec3 center{0.0f};
    float radius = 0.0f;     // world units (spheres)
    glm::vec4 colour{1.0f};  // RGBA, 0..1
    glm::vec3 size{0.0f};    // full world-axis sizes (cubes)
};

// Receives every shape drawn while it is installed.
class GizmoSink {
public:
    virtual ~GizmoSink() = default;
    virtual void Draw(const GizmoDraw& draw) = 0;
};

class Gizmos {
public:
    // The colour (RGBA, 0..1) of the shapes drawn after it; white until first set.
    static void SetColor(const glm::vec4& colour);
    static glm::vec4 GetColor();
    // A solid sphere of `radius` world units around a world position.
    static void DrawSphere(const glm::vec3& center, float radius);
    // A solid or wire-frame box along the world axes, `size` its full sizes in world units.
    static void DrawCube(const glm::vec3& center, const glm::vec3& size);
    static void DrawWireCube(const glm::vec3& center, const glm::vec3& size);

    // Installs the one sink (nullptr: none) and returns the one it replaces. A sink may install
    // another from inside Draw; the one drawing stays alive until its call returns.
    static std::shared_ptr<GizmoSink> SetSink(std::shared_ptr<GizmoSink> sink);
};

// Records what is drawn while it lives (RAII: installs itself, and puts the previous sink back
// when it goes). The drawing colour is left as it was found too.
class GizmoCapture {
public:
    GizmoCapture();
    ~GizmoCapture();
    GizmoCapture(const GizmoCapture&) = delete;
    GizmoCapture& operator=(const GizmoCapture&) = delete;

    // In drawing order.
    const std::vector<GizmoDraw>& Draws() const;

private:
    class Sink;
    std::shared_ptr<Sink> sink_;
    std::shared_ptr<GizmoSink> previous_;
    glm::vec4 previousColour_;
};

}  // namespace engine
