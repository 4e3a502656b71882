// Encrypted JSON save costs for a record of about 1 KB of JSON: a whole save (serialise, encrypt,
// atomic write with sync and rename) and a whole load (read, decrypt, parse), then the cipher and
// the write on their own, to show where a save spends its time.
// Goal: a save plus a load under 1 ms.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/DataFolder.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "framework/util/AesOperation.h"
#include "framework/util/SaveSystem.h"

namespace {

namespace fs = std::filesystem;

const std::string kKey = "00112233445566778899aabbccddeeff";

struct Record {
    std::string player;
    int coins = 0;
    float volume = 0.0f;
    std::vector<int> scores;
    std::vector<std::string> unlocked;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Record, player, coins, volume, scores, unlocked)

Record OneKilobyteRecord() {
    Record record{"Quackers", 123456, 0.75f, {}, {}};
    for (int i = 0; i < 140; ++i) {
        record.scores.push_back(1000 + 37 * i);
    }
    for (int i = 1; i <= 20; ++i) {
        record.unlocked.push_back("weapon_" + std::to_string(i));
    }
    return record;
}

// A fresh data folder beside the system's temporary files for one benchmark run.
class BenchFolder {
public:
    BenchFolder()
        : dir_(fs::temp_directory_path() /
               ("wingshot-savesystembench-" + std::to_string(::getpid()))) {
        engine::Log::SetStderrEnabled(false);  // every save and load logs at error level
        fs::create_directories(dir_);
        engine::DataFolder::SetPath(dir_);
    }
    ~BenchFolder() {
        engine::DataFolder::ClearOverride();
        fs::remove_all(dir_);
    }

private:
    fs::path dir_;
};

void ReportSize(benchmark::State& state, const Record& record) {
    state.counters["json_bytes"] = static_cast<double>(nlohmann::json(record).dump().size());
}

void BM_SaveGame(benchmark::State& state) {
    BenchFolder folder;
    const Record record = OneKilobyteRecord();
    for (auto _ : state) {
        benchmark::DoNotOptimize(SaveSystem::SaveGame("bench", record, kKey));
    }
    ReportSize(state, record);
}
BENCHMARK(BM_SaveGame)->Unit(benchmark::kMicrosecond);

void BM_LoadGame(benchmark::State& state) {
    BenchFolder folder;
    const Record record = OneKilobyteRecord();
    SaveSystem::SaveGame("bench", record, kKey);
    for (auto _ : state) {
        std::optional<Record> loaded;
        benchmark::DoNotOptimize(SaveSystem::LoadGame("bench", loaded, kKey));
        benchmark::DoNotOptimize(loaded);
    }
    ReportSize(state, record);
}
BENCHMARK(BM_LoadGame)->Unit(benchmark::kMicrosecond);

// The cipher and Base64 alone, both ways.
void BM_EncryptJson(benchmark::State& state) {
    const std::string json = nlohmann::json(OneKilobyteRecord()).dump();
    for (auto _ : state) {
        std::string text = AesOperation::EncryptString(kKey, json);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_EncryptJson)->Unit(benchmark::kMicrosecond);

void BM_DecryptJson(benchmark::State& state) {
    const std::string cipherText =
        AesOperation::EncryptString(kKey, nlohmann::json(OneKilobyteRecord()).dump());
    for (auto _ : state) {
        std::string json = AesOperation::DecryptString(kKey, cipherText);
        benchmark::DoNotOptimize(json);
    }
}
BENCHMARK(BM_DecryptJson)->Unit(benchmark::kMicrosecond);

// The atomic write alone (temporary file, sync, rename, folder sync) of the same text.
void BM_WriteAtomic(benchmark::State& state) {
    BenchFolder folder;
    const std::string cipherText =
        AesOperation::EncryptString(kKey, nlohmann::json(OneKilobyteRecord()).dump());
    const std::string path = engine::DataFolder::PathString() + "/bench.json";
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::Files::WriteAtomic(path, cipherText));
    }
}
BENCHMARK(BM_WriteAtomic)->Unit(benchmark::kMicrosecond);

}  // namespace
