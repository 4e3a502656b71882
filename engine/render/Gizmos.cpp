/*
 * Forwards each shape, stamped with the colour current at the call, to the one installed sink, or
 * drops it when there is none. Sink and colour live in one process-wide state. GizmoCapture swaps
 * in a recording sink and puts both back on destruction, so nested captures must end in reverse
 * order.
 */
#include "engine/render/Gizmos.h"

#include <utility>

namespace engine {

namespace {

struct GizmoState {
    std::shared_ptr<GizmoSink> sink;
    glm::vec4 colour{1.0f};
};

// Function-local, so the state is built on first use, whatever order other static objects start
// in.
GizmoState& State() {
    static GizmoState state;
    return state;
}

}  // namespace

void Gizmos::SetColor(const glm::vec4& colour) {
    State().colour = colour;
}

glm::vec4 Gizmos::GetColor() {
    return State().colour;
}

namespace {

void Send(const GizmoDraw& draw) {
    // A copy, so that a sink that replaces itself while drawing is not freed under its own call.
    const std::shared_ptr<GizmoSink> sink = State().sink;
    if (sink) {
        sink->Draw(draw);
    }
}

}  // namespace

void Gizmos::DrawSphere(const glm::vec3& center, float radius) {
    Send(GizmoDraw{GizmoShape::Sphere, center, radius, State().colour, glm::vec3(0.0f)});
}

void Gizmos::DrawCube(const glm::vec3& center, const glm::vec3& size) {
    Send(GizmoDraw{GizmoShape::Cube, center, 0.0f, State().colour, size});
}

void Gizmos::DrawWireCube(const glm::vec3& center, const glm::vec3& size) {
    Send(GizmoDraw{GizmoShape::WireCube, center, 0.0f, State().colour, size});
}

std::shared_ptr<GizmoSink> Gizmos::SetSink(std::shared_ptr<GizmoSink> sink) {
    return std::exchange(State().sink, std::move(sink));
}

class GizmoCapture::Sink final : public GizmoSink {
public:
    void Draw(const GizmoDraw& draw) override { draws.push_back(draw); }
    std::vector<GizmoDraw> draws;
};

GizmoCapture::GizmoCapture()
    : sink_(std::make_shared<Sink>()), previousColour_(Gizmos::GetColor()) {
    previous_ = Gizmos::SetSink(sink_);
}

GizmoCapture::~GizmoCapture() {
    // Replaces whatever sink is installed by now, even one set after this capture began.
    Gizmos::SetSink(std::move(previous_));
    Gizmos::SetColor(previousColour_);
}

const std::vector<GizmoDraw>& GizmoCapture::Draws() const {
    return sink_->draws;
}

}  // namespace engine
