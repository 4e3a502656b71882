/*
 * Keeps one list of GUI handlers for the whole process and calls them once per render step. A
 * GuiHandler adds its own address when constructed and takes it out when destroyed. OnRender opens
 * a pass and calls each listed handler that is an active component; their Label calls append to
 * the list being built, which replaces the last pass once the loop ends.
 */
#include "engine/ui/DebugGui.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

namespace {

// Main thread only, like the rest of the engine. Handlers are listed in creation order; a handler
// that goes away during a pass leaves a hole that is closed after the pass.
struct GuiState {
    std::vector<GuiHandler*> handlers;
    bool inPass = false;
    std::vector<GuiLabel> building;
    std::vector<GuiLabel> lastPass;
};

GuiState& State() {
    static GuiState state;
    return state;
}

void Register(GuiHandler* handler) {
    State().handlers.push_back(handler);
    // With no current runtime the handler is only listed; the system that calls it is added by a
    // later handler made under a runtime, or by a direct Get().
    if (Runtime::TryCurrent() != nullptr) {
        DebugGuiSystem::Get();
    }
}

}  // namespace

GuiHandler::GuiHandler() {
    Register(this);
}
// The list holds addresses, so a copy must add itself; a defaulted copy constructor would leave it
// without OnGui calls.
GuiHandler::GuiHandler(const GuiHandler&) {
    Register(this);
}

GuiHandler::~GuiHandler() {
    auto& handlers = State().handlers;
    auto it = std::find(handlers.begin(), handlers.end(), this);
    if (it != handlers.end()) {
        *it = nullptr;
    }
    // Erasing during a pass would shift the later handlers down one index, and the loop in
    // OnRender would skip one.
    if (!State().inPass) {
        std::erase(handlers, nullptr);
    }
}

void DebugGui::Label(const GuiRect& rect, std::string_view text, const GuiStyle& style) {
    // The negated comparisons also reject NaN, which would pass a plain "width < 0" test.
    if (!(rect.width >= 0.0f) || !(rect.height >= 0.0f) || style.fontSize <= 0) {
        throw ArgumentError("DebugGui::Label needs a size >= 0 and a positive font size");
    }
    GuiState& state = State();
    if (!state.inPass) {
        Log::Error("DebugGui::Label was called outside the GUI pass; nothing is drawn");
        return;
    }
    state.building.push_back({rect, std::string(text), style});
}

const std::vector<GuiLabel>& DebugGui::GetLastPass() {
    return State().lastPass;
}

DebugGuiSystem& DebugGuiSystem::Get() {
    return Runtime::Current().GetOrAddSystem<DebugGuiSystem>();
}

void DebugGuiSystem::OnRender() {
    GuiState& state = State();
    state.inPass = true;
    state.building.clear();
    // Handlers made during the pass draw from the next one.
    const std::size_t count = state.handlers.size();
    for (std::size_t i = 0; i < count; ++i) {
        GuiHandler* handler = state.handlers[i];
        // A hole casts to null, so it is skipped here together with handlers that are not
        // components.
        auto* component = dynamic_cast<Component*>(handler);
        if (component == nullptr || !component->IsActiveAndEnabled()) {
            continue;
        }
        InvokeGuarded(component, [&] { handler->OnGui(); });
    }
    state.inPass = false;
    std::erase(state.handlers, nullptr);
    state.lastPass = std::move(state.building);
    state.building.clear();
}

void DebugGuiSystem::OnShutdown() {
    State().lastPass.clear();
}

}  // namespace engine
