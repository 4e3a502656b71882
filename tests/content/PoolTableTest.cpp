// The pool table: the shipped assets/pool_table.json with the placeholder templates, what a
// manager makes from it, and bad tables refused with the file, the field and the reason.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/assets/PoolTableLoader.h"
#include "content/templates/PoolTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/setup/EngineSystems.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "framework/pool/PrefabManager.h"
#include "game/shop/CaseSlot.h"

namespace contenttest {
namespace {

using ::testing::HasSubstr;
using ::testing::SizeIs;
using Vorn::Prefab::API::PrefabType;
using Vorn::Prefab::API::StartupPoolMode;
using Vorn::Prefab::Manager::PrefabManager;

// Loads the shipped pool table, feeds it to a manager, and then feeds the parser spoiled tables.
// This list drives the first two tests, so a kind added to the shipped table has to be added here
// as well. The fixture registers the templates before each test body runs, because a row's prefab
// must name a registered template. GoodTable supplies a fresh valid document, each bad case breaks
// it in one place, and the results are checked both in the returned errors and in the captured
// log.
const PrefabType kShippedKinds[] = {
    PrefabType::Duck,        PrefabType::SlowDuck,
    PrefabType::BonusDuck,   PrefabType::ReplicationDuck,
    PrefabType::Case_Slot,   PrefabType::FX_Money,
    PrefabType::UI_Toast,    PrefabType::FX_Die,
    PrefabType::FX_Gun_Land, PrefabType::Cube,
    PrefabType::Sphere,      PrefabType::Capsule,
    PrefabType::Cylinder,
};
// These four kinds are checked twice: their rows must allow growth, and their templates must have
// the layer, collider and renderer.
const PrefabType kDuckKinds[] = {PrefabType::Duck, PrefabType::SlowDuck, PrefabType::BonusDuck,
                                 PrefabType::ReplicationDuck};

class PoolTableTest : public ::testing::Test {
protected:
    // The members are constructed before this body runs, so the log capture and the runtime
    // already exist when the systems and templates are installed. The templates must be in place
    // before a table is read: without them each row would be refused for naming an unregistered
    // one.
    PoolTableTest() {
        engine::Log::SetStderrEnabled(false);
        engine::InstallEngineSystems();
        content::RegisterPoolTemplates();
    }
    ~PoolTableTest() override { engine::Log::SetStderrEnabled(true); }

    engine::LogCapture log;
    // Declared after the log, so it is destroyed first and the capture outlives it.
    engine::Runtime runtime;
};

TEST_F(PoolTableTest, ShippedTableNamesEveryKindTheGameSpawnsWithItsTemplate) {
    const auto table = content::LoadPoolTable();
    ASSERT_TRUE(table.Ok()) << table.ErrorText();
    EXPECT_THAT(log.Messages(engine::LogLevel::Error), ::testing::IsEmpty());
    EXPECT_EQ(table.value->startupPoolMode, StartupPoolMode::Awake);
    // The list holds 13 distinct kinds. The count matching 13 and the loop finding each of them
    // together prove that the table has no further kind.
    EXPECT_EQ(table.value->PrefabsCount(), static_cast<int>(std::size(kShippedKinds)));
    for (const PrefabType kind : kShippedKinds) {
        SCOPED_TRACE(ToString(kind));
        // An ASSERT, because the next line dereferences what GetPrefab returns for this kind.
        ASSERT_TRUE(table.value->HasPrefab(kind));
        EXPECT_EQ(table.value->GetPrefab(kind)->GetName(), ToString(kind));
        EXPECT_GT(table.value->GetInitialPoolSize(kind), 0);
    }
    for (const PrefabType kind : kDuckKinds) {
        EXPECT_TRUE(table.value->CanAutoScale(kind)) << ToString(kind) << " may grow";
    }
}

TEST_F(PoolTableTest, ManagerMakesThePoolsOfTheShippedTableAndSpawnsEveryKind) {
    const auto table = content::LoadPoolTable();
    ASSERT_TRUE(table.Ok()) << table.ErrorText();
    // The pools are counted below without a Step in between, so the manager must fill them while
    // the component is being added. That fits the Awake mode the shipped table asks for.
    PrefabManager& pool =
        *engine::GameObject::Create("PrefabManager")->AddComponent<PrefabManager>(table.value);
    for (const PrefabType kind : kShippedKinds) {
        SCOPED_TRACE(ToString(kind));
        // Read before Spawn, since the copy handed out is active and would no longer count as
        // inactive.
        EXPECT_EQ(pool.CountInactivePooled(kind), table.value->GetInitialPoolSize(kind));
        engine::GameObject* copy = pool.Spawn(kind, glm::vec3(0, 1, 0));
        EXPECT_EQ(copy->GetName(), ToString(kind) + "(Clone)");
        EXPECT_TRUE(copy->IsActiveInHierarchy());
    }
    // One frame lets the spawned copies run, so that an error they log while updating is caught by
    // the check below, not just errors from making the pools.
    runtime.Step(1.0 / 60.0);
    EXPECT_THAT(log.Messages(engine::LogLevel::Error), ::testing::IsEmpty());
}

TEST_F(PoolTableTest, PlaceholderTemplatesCarryWhatOtherCodeLooksFor) {
    for (const PrefabType kind : kDuckKinds) {
        SCOPED_TRACE(ToString(kind));
        // The kind's name doubles as the template's name, so renaming either one breaks the
        // lookup.
        engine::GameObject* duck = engine::Instantiate(*engine::Resources::Load(ToString(kind)));
        EXPECT_EQ(duck->GetLayer(), 13) << "the weapon's rays hit NonPlayer";
        // The collider has to sit on the root itself, while the renderer below is searched for
        // through the children.
        EXPECT_NE(duck->GetComponent<engine::SphereCollider>(), nullptr);
        EXPECT_NE(duck->GetComponentInChildren<engine::MeshRenderer>(), nullptr);
    }
    engine::GameObject* toast = engine::Instantiate(*engine::Resources::Load("UI_Toast"));
    EXPECT_NE(toast->GetComponent<engine::RectTransform>(), nullptr);
    EXPECT_NE(toast->GetComponent<engine::Label>(), nullptr);
    engine::GameObject* slot = engine::Instantiate(*engine::Resources::Load("Case_Slot"));
    auto* caseSlot = slot->GetComponent<CaseSlot>();
    ASSERT_NE(caseSlot, nullptr);
    // GetChild(0) below needs at least one child, so an empty slot has to end the test here.
    ASSERT_GT(slot->GetTransform()->GetChildCount(), 0);
    EXPECT_EQ(caseSlot->container->GetParent(), slot->GetTransform()->GetChild(0))
        << "the ring moves the first child, the arm, and the model must go with it";
}

// A valid one-row table, changed by each case.
nlohmann::json GoodTable() {
    // The JSON library turns a braced list into an object only when each element is a pair that
    // starts with a string. The extra braces around the row therefore make "rows" an array with
    // one object in it, which is why the cases can write t["rows"][0].
    return {
        {"startupPoolMode", "Awake"},
        {"rows",
         {{{"prefabType", "Duck"},
           {"prefab", "Duck"},
           {"initialPoolSize", 10},
           {"autoScale", true}}}},
    };
}

TEST_F(PoolTableTest, BadTablesAreRefusedNamingTheFileTheFieldAndTheReason) {
    using Change = std::function<void(nlohmann::json&)>;
    // A case edits the valid table through `change`. `field` is compared whole, while `reason`
    // only has to occur in the message.
    struct Case {
        const char* what;
        Change change;
        std::string field;
        std::string reason;  // part of it
    };
    // The sizes -1 and 51 are the nearest integers outside the range 0 to 50, so they pin both
    // ends. In "kind twice" the copy of row 0 lands at index 1: the later row is blamed, and the
    // reason points back to the first. A missing growth flag is an error, not a default.
    const Case cases[] = {
        {"unknown kind", [](auto& t) { t["rows"][0]["prefabType"] = "Goose"; },
         "rows[0].prefabType", "unknown name \"Goose\"; expected one of None, Cube"},
        {"negative size", [](auto& t) { t["rows"][0]["initialPoolSize"] = -1; },
         "rows[0].initialPoolSize", "must be between 0 and 50, got -1"},
        {"size over 50", [](auto& t) { t["rows"][0]["initialPoolSize"] = 51; },
         "rows[0].initialPoolSize", "must be between 0 and 50, got 51"},
        {"size as text", [](auto& t) { t["rows"][0]["initialPoolSize"] = "10"; },
         "rows[0].initialPoolSize", "expected an integer, got \"10\""},
        {"growth flag as a number", [](auto& t) { t["rows"][0]["autoScale"] = 1; },
         "rows[0].autoScale", "expected true or false, got 1"},
        {"missing growth flag", [](auto& t) { t["rows"][0].erase("autoScale"); },
         "rows[0].autoScale", "is missing"},
        {"unknown template", [](auto& t) { t["rows"][0]["prefab"] = "Goose"; }, "rows[0].prefab",
         "no template named 'Goose' is registered"},
        {"kind twice", [](auto& t) { t["rows"].push_back(t["rows"][0]); }, "rows[1].prefabType",
         "Duck already has a row at rows[0]; each kind appears once"},
        {"row that is no object", [](auto& t) { t["rows"].push_back(5); }, "rows[1]",
         "expected an object, got 5"},
        {"rows that are no list", [](auto& t) { t["rows"] = nlohmann::json::object(); }, "rows",
         "expected an array, got an object"},
        {"missing rows", [](auto& t) { t.erase("rows"); }, "rows", "is missing"},
        {"unknown mode", [](auto& t) { t["startupPoolMode"] = "Later"; }, "startupPoolMode",
         "unknown name \"Later\"; expected one of Awake, Start, CallManually"},
        {"not an object", [](auto& t) { t = nlohmann::json::array(); }, "",
         "expected an object, got an array"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Built anew on each pass, so one case's damage never reaches the next.
        nlohmann::json text = GoodTable();
        c.change(text);
        // The capture spans the whole test. Without clearing it, the exact match on logged errors
        // below would also see those of earlier cases.
        log.Clear();
        const auto table = content::ParsePoolTable(text.dump(), "pool_table.json");
        EXPECT_FALSE(table.Ok());
        EXPECT_EQ(table.value, nullptr);
        // Exactly one error shows that a single fault sets off no follow-up complaints. It is an
        // ASSERT because errors[0] is read next.
        ASSERT_THAT(table.errors, SizeIs(1)) << table.ErrorText();
        EXPECT_EQ(table.errors[0].file, "pool_table.json");
        EXPECT_EQ(table.errors[0].field, c.field);
        EXPECT_THAT(table.errors[0].reason, HasSubstr(c.reason));
        // The refusal must be logged once, with the same text the caller gets in the result.
        EXPECT_THAT(log.Messages(engine::LogLevel::Error),
                    ::testing::ElementsAre(HasSubstr(table.errors[0].Message())));
    }
}

TEST_F(PoolTableTest, EveryProblemIsReportedAtOnceAndUnreadableFilesFailCleanly) {
    nlohmann::json text = GoodTable();
    // The two faults sit in different rows, so the parser has to read on past the first to find
    // the second.
    text["rows"][0]["initialPoolSize"] = 99;
    text["rows"].push_back({{"prefabType", "FX_Die"},
                            {"prefab", "Nothing"},
                            {"initialPoolSize", 1},
                            {"autoScale", false}});
    const auto twoProblems = content::ParsePoolTable(text.dump(), "pool_table.json");
    // The text keeps row order, with a line break between the problems and none after the last.
    EXPECT_EQ(twoProblems.ErrorText(),
              "pool_table.json: rows[0].initialPoolSize: must be between 0 and 50, got 99\n"
              "pool_table.json: rows[1].prefab: no template named 'Nothing' is registered");

    // The text stops inside an open array. No field can be named then, so the message goes
    // straight from the file to the reason.
    const auto broken = content::ParsePoolTable("{\"rows\": [", "pool_table.json");
    ASSERT_THAT(broken.errors, SizeIs(1));
    EXPECT_THAT(broken.errors[0].Message(), HasSubstr("pool_table.json: is not valid JSON"));

    const auto missing = content::LoadPoolTable("/nonexistent/wingshot/pool_table.json");
    ASSERT_THAT(missing.errors, SizeIs(1));
    EXPECT_EQ(missing.errors[0].Message(), "/nonexistent/wingshot/pool_table.json: does not exist");
    EXPECT_EQ(missing.value, nullptr);
}

}  // namespace
}  // namespace contenttest
