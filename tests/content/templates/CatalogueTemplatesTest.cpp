// The game as it starts registers a showcase model and a shop case under the names every
// catalogue record gives.

#include <gtest/gtest.h>

#include "content/assets/WeaponCatalogueLoader.h"
#include "tests/content/game/GameFixture.h"

namespace {

class CatalogueTemplatesTest : public contenttest::GameTest {};

TEST_F(CatalogueTemplatesTest, EveryRecordsModelAndCaseAreRegistered) {
    Launch();
    content::AssetResult<content::WeaponCatalogue> catalogue = content::LoadWeaponCatalogue();
    ASSERT_TRUE(catalogue.Ok()) << catalogue.ErrorText();
    ASSERT_FALSE(catalogue.value->empty());
    for (const auto& record : *catalogue.value) {
        EXPECT_NE(record->GetPrefab(), nullptr) << record->prefab;
        EXPECT_NE(record->GetPrefabCase(), nullptr) << record->prefabCase;
    }
}

}  // namespace
