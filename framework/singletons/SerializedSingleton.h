#pragma once
// A second manager base with exactly the behaviour of MonoSingleton<T> (see ManagerSingleton.h),
// kept for managers whose editor data holds dictionaries. Nothing derives from it yet.

#include "framework/singletons/ManagerSingleton.h"

template <class T>
class SerializedSingleton : public ManagerSingleton<T> {};
