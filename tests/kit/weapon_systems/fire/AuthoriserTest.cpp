// The fire authoriser: a trigger (outstanding burst, or the fire flag that matches the firing
// type) and every gate (ammunition as floats, run-down rate countdown, no blocking state or
// countdown).

#include "kit/weapon_systems/fire/Authoriser.h"

#include <gtest/gtest.h>

#include <array>

namespace kittest {
namespace {

// Checks the decision whether a gun may fire, one table row per case. A row starts from defaults
// that pass every gate but hold no trigger, and names only the fields that differ, so a refusal
// points at the field it sets. The test hands the row's values to the authoriser and compares the
// answer with the expected one.
struct AuthorisationCase {
    const char* name;
    int firingType = 0;  // 0 semi-automatic, 1 automatic
    bool semi = false;
    bool automatic = false;
    // A count of 2 with 3 shots per burst is outstanding and fires without a flag, while 3 or 0 is
    // not. The default of 1 with 1 shot is not outstanding either, so default rows need a fire
    // flag.
    int burst = 1;
    int shotsPerBurst = 1;
    float countDown = 0.0f;
    // The magazine has to hold at least one shot's worth: 2 against 2 fires, 1 against 2 does not.
    float magazine = 10.0f;
    float ammoPerShot = 1.0f;
    // In order: reloading, switching, running. One set state is enough to refuse, even for an
    // outstanding burst.
    std::array<bool, 3> states{};
    // In order: recovery after running, then reload interruption. Either one above zero refuses
    // the shot.
    std::array<float, 2> countDowns{};
    // Refusal is the default, so only rows that expect a shot set this.
    bool authorised = false;
};

class AuthoriserTest : public ::testing::TestWithParam<AuthorisationCase> {};

TEST_P(AuthoriserTest, TriggersAndGates) {
    const AuthorisationCase& c = GetParam();
    const Torvane::Utilities::WeaponSystems::Fire::Authoriser authoriser;
    EXPECT_EQ(
        authoriser.IsFireAuthorised(c.firingType, c.semi, c.automatic, c.burst, c.shotsPerBurst,
                                    c.countDown, c.magazine, c.ammoPerShot, c.states, c.countDowns),
        c.authorised);
}

// The generator at the end turns each row's name into the test's name, so names must be unique and
// hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, AuthoriserTest,
    ::testing::Values(
        AuthorisationCase{.name = "NoTrigger"},
        AuthorisationCase{.name = "SemiFlagOnSemiGun", .semi = true, .authorised = true},
        AuthorisationCase{.name = "AutoFlagOnSemiGun", .automatic = true},
        AuthorisationCase{
            .name = "AutoFlagOnAutoGun", .firingType = 1, .automatic = true, .authorised = true},
        AuthorisationCase{.name = "SemiFlagOnAutoGun", .firingType = 1, .semi = true},
        AuthorisationCase{.name = "OutstandingBurstFiresByItself",
                          .burst = 2,
                          .shotsPerBurst = 3,
                          .authorised = true},
        AuthorisationCase{.name = "FullBurstCountIsNotOutstanding", .burst = 3, .shotsPerBurst = 3},
        AuthorisationCase{.name = "ZeroBurstCountIsNotOutstanding", .burst = 0, .shotsPerBurst = 3},
        AuthorisationCase{.name = "CountDownStillRunning", .semi = true, .countDown = 0.01f},
        AuthorisationCase{.name = "MagazineBelowAmmoPerShot",
                          .semi = true,
                          .magazine = 1.0f,
                          .ammoPerShot = 2.0f},
        AuthorisationCase{.name = "MagazineEqualToAmmoPerShot",
                          .semi = true,
                          .magazine = 2.0f,
                          .ammoPerShot = 2.0f,
                          .authorised = true},
        AuthorisationCase{.name = "EmptyMagazine", .semi = true, .magazine = 0.0f},
        AuthorisationCase{.name = "Reloading", .semi = true, .states = {true, false, false}},
        AuthorisationCase{.name = "Switching", .semi = true, .states = {false, true, false}},
        AuthorisationCase{.name = "Running", .semi = true, .states = {false, false, true}},
        AuthorisationCase{.name = "RunningRecovery", .semi = true, .countDowns = {0.1f, 0.0f}},
        AuthorisationCase{.name = "ReloadInterruption", .semi = true, .countDowns = {0.0f, 0.1f}},
        AuthorisationCase{.name = "BurstStillGatedByState",
                          .burst = 2,
                          .shotsPerBurst = 3,
                          .states = {true, false, false}}),
    [](const ::testing::TestParamInfo<AuthorisationCase>& info) { return info.param.name; });

}  // namespace
}  // namespace kittest
