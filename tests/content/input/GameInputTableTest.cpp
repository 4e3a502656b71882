// The game's input table: the weapon kit's switch and selection names exist, so the weapon
// component can read them every frame, but no key presses them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/input/GameInputTable.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"

namespace {

using engine::KeyCode;

TEST(GameInputTableTest, TheSwitchAndSelectionNamesExistAndNoKeyPressesThem) {
    engine::Runtime runtime;
    engine::Input& input = engine::Input::Get();
    input.SetTable(content::GameInputTable());
    std::vector<std::string> names{content::kSwitchWeaponButton};
    for (int i = 1; i <= content::kSelectWeaponButtons; ++i) {
        names.push_back("Select Weapon " + std::to_string(i));
    }

    // Every key the engine's own table binds to them, and then some.
    for (KeyCode key : {KeyCode::Q, KeyCode::Alpha1, KeyCode::Alpha5, KeyCode::Alpha9}) {
        input.QueueKey(key, true);
    }
    input.QueueMouseButton(0, true);
    runtime.Step(1.0 / 60);

    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(engine::Input::GetButtonDown(name));
        EXPECT_FALSE(engine::Input::GetButton(name));
    }
    // The rest of the table is the engine's.
    EXPECT_TRUE(engine::Input::GetButton("Fire1"));
}

}  // namespace
