/*
 * Turns the argument-free frame update into OnUpdate(float), the one subclasses override, and
 * recycles dead targets.
 */
#include "game/hunt/Enemy.h"

#include "engine/core/Time.h"
#include "framework/pool/PrefabManager.h"

void Enemy::OnDead() {
    Vorn::Prefab::Manager::PrefabManager::Instance().Recycle(GetGameObject());
}

void Enemy::OnUpdate() {
    OnUpdate(engine::Time::DeltaTime());
}
