// The menu switcher: one menu shown, every other hidden, and an index outside the menus refused
// before anything changes.

#include "kit/scripts/ui/GeneralUI.h"

#include "tests/kit/scripts/ui/MenuTestSupport.h"

namespace kittest {
namespace {

using Torvane::Scripts::UI::GeneralUI;

TEST(GeneralUITest, ChangeMenuShowsOnlyTheChosenMenu) {
    engine::Runtime runtime;
    std::vector<engine::GameObject*> menus;
    auto* ui = engine::GameObject::Create("UI")->AddComponent<GeneralUI>();
    for (int i = 0; i < 3; ++i) {
        menus.push_back(engine::GameObject::Create("Menu" + std::to_string(i)));
        ui->_Menus.emplace_back(menus.back());
    }
    ui->ChangeMenu(1);
    EXPECT_FALSE(menus[0]->IsActiveSelf());
    EXPECT_TRUE(menus[1]->IsActiveSelf());
    EXPECT_FALSE(menus[2]->IsActiveSelf());
    ui->ChangeMenu(2);
    EXPECT_FALSE(menus[1]->IsActiveSelf());
    EXPECT_TRUE(menus[2]->IsActiveSelf());
    EXPECT_THROW(ui->ChangeMenu(3), engine::Exception);
    EXPECT_THROW(ui->ChangeMenu(-1), engine::Exception);
    EXPECT_TRUE(menus[2]->IsActiveSelf());
}

}  // namespace
}  // namespace kittest
