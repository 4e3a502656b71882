// The headless runner's script parser: any text gives commands or an error naming a line, never
// a crash, the commands come in time order, and every line that names a widget or object names
// one.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/Script.h"
#include "fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const app::ScriptParseResult result =
        app::ParseScript(std::string_view(reinterpret_cast<const char*>(data), size));
    fuzz::Check(result.error.empty() || result.error.starts_with("line "),
                "a parse error names no line");
    using Kind = app::ScriptCommand::Kind;
    for (size_t i = 0; i < result.commands.size(); ++i) {
        const app::ScriptCommand& command = result.commands[i];
        fuzz::Check(i == 0 || !(command.time < result.commands[i - 1].time),
                    "commands out of time order");
        const bool named =
            command.kind == Kind::Click || command.kind == Kind::Hold || command.kind == Kind::Aim;
        fuzz::Check(!named || !command.path.empty(), "a widget or object line names nothing");
    }
    return 0;
}
