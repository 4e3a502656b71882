// PrefabData: the table's lookups by kind (first row wins, a kind without a row raises) and by row
// position (outside the table raises), and the kinds' names.

#include <stdexcept>

#include "PoolFixture.h"
#include "engine/core/Errors.h"

namespace pooltest {
namespace {

// Checks a three-row table through both of its lookups, by kind and by row number, and then the
// names of the kinds. The rows are picked so that the lookups can differ: Duck appears twice, and
// FX_Die has a row but no template. A kind without any row raises, while a row without a template
// answers with empty values.
TEST_F(PoolTest, TableLookupsByKindAndByPosition) {
    const std::shared_ptr<PrefabData> table = Table({
        {PrefabType::Duck, "Duck", 3, true},
        {PrefabType::FX_Die, nullptr, 4, true},
        {PrefabType::Duck, "Sphere", 7, false},
    });
    // The comparisons below are by pointer, so they rely on Load giving the same template for the
    // same name as it did when the table was built.
    engine::Template* duck = engine::Resources::Load("Duck");

    struct Expect {
        bool has;
        engine::Template* prefab;
        int size;
        bool grows;
    };
    const struct {
        PrefabType kind;
        int position;
        Expect expect;
    } cases[] = {
        // A row without a template reads as no row's values, whatever the row says.
        {PrefabType::Duck, 0, {true, duck, 3, true}},
        {PrefabType::FX_Die, 1, {false, nullptr, 0, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(ToString(c.kind));
        EXPECT_EQ(table->HasPrefab(c.kind), c.expect.has);
        EXPECT_EQ(table->GetPrefabDetails(c.kind) != nullptr, c.expect.has);
        EXPECT_EQ(table->GetPrefab(c.kind), c.expect.prefab) << "the first row with the kind";
        EXPECT_EQ(table->GetInitialPoolSize(c.kind), c.expect.size);
        EXPECT_EQ(table->CanAutoScale(c.kind), c.expect.grows);

        EXPECT_EQ(table->HasPrefab(c.position), c.expect.has);
        EXPECT_EQ(table->GetPrefab(c.position), c.expect.prefab);
        EXPECT_EQ(table->GetInitialPoolSize(c.position), c.expect.size);
        EXPECT_EQ(table->CanAutoScale(c.position), c.expect.grows);
        // The kind is still readable from the row without a template; only its other values read
        // as empty.
        EXPECT_EQ(table->GetPrefabType(c.position), c.kind);
    }
    // Row 2 is the second Duck row. A lookup by kind stops at row 0, so only its position reaches
    // it.
    EXPECT_EQ(table->GetPrefab(2), engine::Resources::Load("Sphere")) << "by position: that row";
    EXPECT_EQ(table->PrefabsCount(), 3);
    EXPECT_EQ(table->GetName(), "PrefabData");

    EXPECT_THROW(table->HasPrefab(PrefabType::Cube), engine::NullReferenceError);
    EXPECT_THROW(table->GetInitialPoolSize(PrefabType::Cube), engine::NullReferenceError);
    // Valid positions are 0 to 2, so -1 and 3 are the nearest ones outside on either side.
    for (const int outside : {-1, 3}) {
        EXPECT_THROW(table->HasPrefab(outside), std::out_of_range);
        EXPECT_THROW(table->GetPrefabType(outside), std::out_of_range);
    }
}

TEST(PrefabTypeTest, NamesAreTheEnumNamesAndOtherValuesPrintAsNumbers) {
    EXPECT_EQ(ToString(PrefabType::Duck), "Duck");
    EXPECT_EQ(ToString(PrefabType::FX_Gun_Land), "FX_Gun_Land");
    EXPECT_EQ(ToString(PrefabType::ReplicationDuck), "ReplicationDuck");
    EXPECT_EQ(ToString(static_cast<PrefabType>(42)), "42");
    // Entry i must have the value i, so the kinds run from 0 without gaps or repeats, and a new
    // one has to keep the table in step.
    for (std::size_t i = 0; i < EnumMembers<PrefabType>::members.size(); ++i) {
        EXPECT_EQ(static_cast<std::size_t>(EnumMembers<PrefabType>::members[i].second), i)
            << "the table is in value order";
    }
}

}  // namespace
}  // namespace pooltest
