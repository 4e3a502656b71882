// The JSON asset loaders: any text gives each loader's table or a list of problems naming the
// file, never both, never neither, never a crash or an escaping exception. The services file
// (services.json) likewise gives a config or one problem naming the file.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "content/assets/KitWeaponLoader.h"
#include "content/assets/NotificationConfigLoader.h"
#include "content/assets/PoolTableLoader.h"
#include "content/assets/SoundTableLoader.h"
#include "content/assets/WeaponCatalogueLoader.h"
#include "content/templates/FirstPersonTemplates.h"
#include "content/templates/PoolTemplates.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/setup/EngineSystems.h"
#include "fuzz/FuzzCheck.h"
#include "platform/ServicesConfig.h"

namespace {

template <class Result>
void CheckResult(const Result& result, const std::string& fileName) {
    fuzz::Check(result.Ok() == result.errors.empty(), "a table and problems, or neither");
    for (const content::AssetError& error : result.errors) {
        fuzz::Check(error.file == fileName, "a problem names another file");
        fuzz::Check(!error.reason.empty(), "a problem without a reason");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The pool table and the kit weapons look their templates up in the runtime's resources: one
    // runtime for the run.
    static engine::Runtime* runtime = [] {
        engine::Log::SetStderrEnabled(false);
        auto* made = new engine::Runtime();
        engine::InstallEngineSystems();
        content::RegisterPoolTemplates();
        content::RegisterFirstPersonTemplates();
        return made;
    }();
    (void)runtime;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CheckResult(content::ParsePoolTable(text, "pool_table.json"), "pool_table.json");
    CheckResult(content::ParseSoundTable(text, "sounds.json"), "sounds.json");
    CheckResult(content::ParseWeaponCatalogue(text, "weapons.json"), "weapons.json");
    CheckResult(content::ParseKitWeapons(text, "kit_weapons.json"), "kit_weapons.json");
    CheckResult(content::ParseNotificationConfig(text, "notifications.json"), "notifications.json");
    const platform::ServicesConfig::Result services =
        platform::ServicesConfig::Parse(text, "services.json");
    fuzz::Check(services.Ok() == services.error.empty(), "a config and a problem, or neither");
    fuzz::Check(services.Ok() || services.error.rfind("services.json: ", 0) == 0,
                "a problem that does not name the file");
    return 0;
}
