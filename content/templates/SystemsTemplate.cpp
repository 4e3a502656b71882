/*
 * Builds the persistent object that carries the managers living across scenes. Registration only
 * stores a builder that holds the weapon catalogue; when the builder runs with a root,
 * BuildSystems adds the components and reads the sound and pool tables from the assets folder.
 * Both overlays come from one helper, and each hands its canvas group to the component that uses
 * it, so that component is made first. An unusable table is logged and the build goes on, while a
 * null catalogue raises at registration.
 */
#include "content/templates/SystemsTemplate.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "content/GameContent.h"
#include "content/assets/PoolTableLoader.h"
#include "content/assets/SoundTableLoader.h"
#include "content/scenes/SceneBuilding.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "framework/audio/SoundManager.h"
#include "framework/data/DataManager.h"
#include "framework/pool/PrefabManager.h"
#include "game/app/Boostrapper.h"
#include "game/app/GameManager.h"
#include "game/app/SceneTransition.h"
#include "game/app/SystemManager.h"
#include "game/app/TutorialManager.h"

namespace content {

namespace {

using engine::GameObject;

// Drawn above the menus (sort order 0); the cover above everything.
constexpr int kTutorialSortOrder = 50;
// The offline cover in the Services template uses 200, so it is still drawn over this one. Keep
// the tutorial below this value, or its hint would show through while a scene loads.
constexpr int kCoverSortOrder = 100;

// A hidden full-screen canvas that lets touches through until it is shown.
engine::CanvasGroup& Overlay(GameObject& root, std::string_view name, int sortOrder) {
    GameObject& overlay = AddChild(root, std::string(name));
    overlay.AddComponent<engine::Canvas>()->sortOrder = sortOrder;
    auto* group = overlay.AddComponent<engine::CanvasGroup>();
    group->SetAlpha(0.0f);
    group->blocksRaycasts = false;
    return *group;
}

// Both anchors sit at the parent's centre, so the size delta is the label's whole size and the
// position is an offset from that centre: {0, 200} puts the hint 200 units above the middle.
engine::Label& AddLabel(GameObject& parent, std::string name, std::string text, float fontSize,
                        glm::vec2 anchoredPosition) {
    GameObject& object = AddChild(parent, std::move(name));
    engine::RectTransform& rect = engine::RectTransform::Of(object);
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetSizeDelta({900.0f, 160.0f});
    rect.SetAnchoredPosition(anchoredPosition);
    auto* label = object.AddComponent<engine::Label>();
    label->SetText(std::move(text));
    label->SetFontSize(fontSize);
    label->alignment = engine::TextAlignment::MiddleCenter;
    return *label;
}

// The group stays part of the root's own hierarchy; the transition only receives its address. The
// background's alpha is 1, so once the group is fully opaque nothing of the scene behind it shows.
void AddLoadingCover(GameObject& root, SceneTransition& transition) {
    engine::CanvasGroup& cover = Overlay(root, kLoadingCoverName, kCoverSortOrder);
    GameObject& art = AddChild(*cover.GetGameObject(), "Background");
    StretchToParent(art);
    art.AddComponent<engine::Image>()->SetColor({0.05f, 0.08f, 0.12f, 1.0f});
    AddLabel(*cover.GetGameObject(), "Text", "Loading...", 64.0f, {0.0f, 0.0f});
    transition.loadingScreen = &cover;
}

// With the group at full alpha, the 0.6 black leaves 40 percent of the game's brightness visible
// behind the hint. The countdown label and the group must both be handed to the tutorial, which
// otherwise has nothing to write to or reveal.
void AddTutorialOverlay(GameObject& root, TutorialManager& tutorial) {
    engine::CanvasGroup& overlay = Overlay(root, kTutorialOverlayName, kTutorialSortOrder);
    GameObject& dim = AddChild(*overlay.GetGameObject(), "Dim");
    StretchToParent(dim);
    dim.AddComponent<engine::Image>()->SetColor({0.0f, 0.0f, 0.0f, 0.6f});
    AddLabel(*overlay.GetGameObject(), "Hint", "Drag to aim, tap FIRE to shoot the ducks", 56.0f,
             {0.0f, 200.0f});
    // The authored text stays until the countdown's first second has passed.
    tutorial.tmpCountDown =
        &AddLabel(*overlay.GetGameObject(), "CountDown",
                  std::to_string(TutorialManager::kCountFrom), 120.0f, {0.0f, -100.0f});
    tutorial.imgTut = &overlay;
}

// The loader has logged what is wrong with the file; this says what the game does about it.
void ReportStartingWithout(const std::filesystem::path& file, const char* what) {
    engine::Log::Error(file.string() + " could not be used; the game starts without " + what);
}

void BuildSystems(GameObject& root, const WeaponCatalogue& catalogue) {
    root.AddComponent<DataManager>()->SetWeaponConfigs(catalogue);
    root.AddComponent<SystemManager>();
    root.AddComponent<GameManager>();
    auto* sound = root.AddComponent<SoundManager>();
    const std::filesystem::path soundsFile = AssetFile("sounds.json");
    // On failure the SoundManager component stays on the root without an audio asset, so code that
    // looks the manager up still finds it.
    if (const auto table = LoadSoundTable(soundsFile); table.Ok()) {
        sound->SetAudioAsset(table.value);
    } else {
        ReportStartingWithout(soundsFile, "its sounds");
    }
    AddLoadingCover(root, *root.AddComponent<SceneTransition>());
    AddTutorialOverlay(root, *root.AddComponent<TutorialManager>());
    const std::filesystem::path poolFile = AssetFile("pool_table.json");
    // The result's value is taken without asking Ok(), so a null pointer is what marks a failed
    // load here. The check has to come before the pool manager is added, because the table goes
    // into its constructor.
    std::shared_ptr<Vorn::Prefab::API::PrefabData> poolTable = LoadPoolTable(poolFile).value;
    if (poolTable == nullptr) {
        // An empty table keeps the manager usable: a spawn then fails for its kind alone.
        ReportStartingWithout(poolFile, "its object pools");
        poolTable = std::make_shared<Vorn::Prefab::API::PrefabData>();
    }
    root.AddComponent<Vorn::Prefab::Manager::PrefabManager>(std::move(poolTable));
}

}  // namespace

// Raises here, when the game is being set up, rather than later inside the builder, where the
// catalogue is dereferenced without a check.
void RegisterSystemsTemplate(std::shared_ptr<const WeaponCatalogue> catalogue) {
    if (catalogue == nullptr) {
        throw engine::ArgumentError("the Systems template needs a weapon catalogue");
    }
    // The lambda captures the shared pointer by value, so the catalogue lives as long as the
    // builder does, even after the caller drops its own reference.
    engine::Resources::Register(std::string(Boostrapper::kTemplateName),
                                [catalogue](GameObject& root) { BuildSystems(root, *catalogue); });
}

}  // namespace content
