#pragma once
// Shared fixture for the singleton bases: a fresh runtime stepped at a fixed 60 Hz and a log
// capture, with the default stderr sink silenced.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "tests/engine/core/RuntimeFixture.h"

namespace frameworktest {

// The engine tests' fixture, as the framework tests use it.
using SingletonTest = enginetest::RuntimeTest;

}  // namespace frameworktest
