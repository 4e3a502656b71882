// The shop's ring as content builds it: the pooled Case_Slot and the shipped guns' case models,
// whose lids the slots open and shut.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include <glm/glm.hpp>

#include "content/assets/WeaponCatalogueLoader.h"
#include "content/templates/PoolTemplates.h"
#include "content/templates/ShowcaseTemplates.h"
#include "tests/game/shop/ShopFixture.h"

namespace {

using engine::GameObject;

class CaseTemplatesTest : public shoptest::ShopTest {
protected:
    CaseTemplatesTest() {
        // Content's own templates in place of the fixture's stand-ins.
        content::RegisterPoolTemplates();
        content::RegisterShowcaseTemplates();
    }

    // The shop over the shipped catalogue, each gun in its own case model.
    void BuildShipped() {
        content::AssetResult<content::WeaponCatalogue> loaded = content::LoadWeaponCatalogue();
        ASSERT_TRUE(loaded.Ok()) << loaded.ErrorText();
        const content::WeaponCatalogue catalogue = *loaded.value;
        Build(catalogue);
        for (const auto& record : catalogue) {
            record->prefabCase = content::CaseModelName(record->TypeName());
        }
    }

    // Degrees the slot's lid is turned from open; -1 without a model or lid.
    static float LidAngle(const CaseSlot& slot) {
        GameObject* model = slot.GetChild();
        engine::Transform* lid = model == nullptr ? nullptr : model->GetTransform()->Find("Lid");
        return lid == nullptr ? -1.0f : glm::degrees(glm::angle(lid->GetLocalRotation()));
    }
    // Where the lid's cover is, in its case model's space.
    static glm::vec3 CoverInCase(const CaseSlot& slot) {
        engine::Transform* model = slot.GetChild()->GetTransform();
        return model->InverseTransformPoint(model->Find("Lid/Cover")->GetPosition());
    }
};

// Twenty slots from the pool: each is a CaseSlot whose arm holds its case model out on the ring,
// and the shop opens on the equipped gun's case with every other lid shut.
TEST_F(CaseTemplatesTest, ARingOfTwentyStandsOnTheSlots) {
    BuildShipped();
    ShowShop();
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "NOT valid"));
    ASSERT_EQ(shop->GetCases().size(), 20u);
    const float radius = 5.0f * 20.0f / (2.0f * std::numbers::pi_v<float>);
    for (const auto& slot : shop->GetCases()) {
        SCOPED_TRACE(slot->ID);
        GameObject* model = slot->GetChild();
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(model->GetTransform()->GetParent(), slot->container.Get());
        EXPECT_EQ(slot->container->GetParent(), slot->GetTransform()->GetChild(0));
        const glm::vec3 out = model->GetTransform()->GetPosition() - shoptest::kPivotPosition;
        EXPECT_NEAR(glm::length(glm::vec2(out.x, out.z)), radius, 1e-3f);
        const float expected = slot.Get() == &Front() ? 0.0f : 90.0f;
        EXPECT_NEAR(LidAngle(*slot), expected, 0.5f);
    }
}

// Shut, the cover lies on the box; open, it stands behind it (the front faces +z).
TEST_F(CaseTemplatesTest, LidShutsOverTheBoxAndOpensBehindIt) {
    BuildShipped();
    ShowShop();
    CaseSlot& front = Front();
    const glm::vec3 open = CoverInCase(front);
    EXPECT_LT(open.z, 0.0f);
    EXPECT_GT(open.y, 0.1f);

    front.CloseLid();
    Run(0.5);
    EXPECT_NEAR(LidAngle(front), 90.0f, 0.5f);
    const glm::vec3 shut = CoverInCase(front);
    EXPECT_NEAR(shut.x, 0.0f, 1e-3f);
    EXPECT_NEAR(shut.z, 0.0f, 1e-3f);
    EXPECT_GT(shut.y, 0.0f);
    EXPECT_LT(shut.y, open.y);

    front.OpenLid();
    Run(0.5);
    EXPECT_NEAR(LidAngle(front), 0.0f, 0.5f);
}

}  // namespace
