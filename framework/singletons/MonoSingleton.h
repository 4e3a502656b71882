#pragma once
// Base of the game's managers: class X : public MonoSingleton<X>, reached as X::Instance().
// The behaviour, and how a manager replaces the creation or quit handler, is described in
// ManagerSingleton.h.

#include "framework/singletons/ManagerSingleton.h"

template <class T>
class MonoSingleton : public ManagerSingleton<T> {};
