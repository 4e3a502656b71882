// The headless runner's script parser: any text gives commands or an error naming a line, never
// a crash, and the commands come in time order.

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
    for (size_t i = 1; i < result.commands.size(); ++i) {
        fuzz::Check(!(result.commands[i].time < result.commands[i - 1].time),
                    "commands out of time order");
    }
    return 0;
}
