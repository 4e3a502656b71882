/*
 * Puts an authored object under a new hinge object, then removes its own component.
 */
#include "game/environment/Helper.h"

#include "engine/core/GameObject.h"

void Helper::DO() {
    engine::Transform* top = target.Require();
    engine::GameObject* lid = engine::GameObject::Create("Lid");
    engine::Transform* hinge = lid->GetTransform();
    hinge->SetPosition(top->GetPosition());
    hinge->SetParent(top->GetParent());
    hinge->SetLocalScale(glm::vec3(1.0f));
    // Comes after the hinge has taken top's parent; in reverse order, GetParent would return the
    // hinge itself.
    top->SetParent(hinge);
    top->SetLocalRotation(engine::Transform::FromEuler({kLidTiltDegrees, 0.0f, 0.0f}));
    top->GetGameObject()->SetName("Top");
    engine::Object::DestroyImmediate(this);
}
