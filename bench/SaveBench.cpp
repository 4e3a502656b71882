// Save-file costs for a full record (20 owned guns, ad lists of 10): a save (encode, compress,
// atomic write with sync and rename), a load (read, decompress, decode), and the encoding alone
// to show how much of a save is the disk. Goals: save under 2 ms, load under 0.2 ms.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "framework/data/DataSave.h"
#include "framework/data/DataSerializer.h"
#include "framework/data/Startup.h"
#include "framework/data/messagepack/Serializer.h"

namespace {

namespace fs = std::filesystem;

DataSave FullRecord() {
    DataSave record;
    record.money = 1234567;
    record.musicVol = 0.8f;
    record.soundVol = 0.65f;
    record.haptic = true;
    record.sensitivity = 1.5f;
    record.equippedWeaponID = 17;
    for (int32_t id = 1; id <= 20; ++id) {
        record.weaponUnlocked.push_back(id);
    }
    for (int32_t i = 0; i < 10; ++i) {
        record.adsList_1.push_back(20 - i);
        record.adsList_2.push_back(1 + 2 * i);
    }
    record.isCompletedTutorial = true;
    return record;
}

// A fresh folder beside the system's temporary files for one benchmark run.
class SaveFolder {
public:
    SaveFolder()
        : dir_(fs::temp_directory_path() / ("wingshot-savebench-" + std::to_string(::getpid()))) {
        fs::create_directories(dir_);
        path = (dir_ / "DATA_SAVE").string();
    }
    ~SaveFolder() { fs::remove_all(dir_); }

    std::string path;

private:
    fs::path dir_;
};

void Prepare() {
    engine::Log::SetStderrEnabled(false);  // Load logs at error level on every call
    Startup::Initialize();
}

void BM_SaveFullRecord(benchmark::State& state) {
    Prepare();
    SaveFolder folder;
    const DataSave record = FullRecord();
    for (auto _ : state) {
        DataSerializer::Save(folder.path, record);
    }
}
BENCHMARK(BM_SaveFullRecord)->Unit(benchmark::kMicrosecond);

void BM_LoadFullRecord(benchmark::State& state) {
    Prepare();
    SaveFolder folder;
    DataSerializer::Save(folder.path, FullRecord());
    for (auto _ : state) {
        std::optional<DataSave> loaded = DataSerializer::Load<DataSave>(folder.path);
        benchmark::DoNotOptimize(loaded);
    }
}
BENCHMARK(BM_LoadFullRecord)->Unit(benchmark::kMicrosecond);

void BM_EncodeFullRecord(benchmark::State& state) {
    Prepare();
    const DataSave record = FullRecord();
    const auto options = messagepack::Serializer::DefaultOptions().WithCompression(
        messagepack::Compression::Lz4Block);
    for (auto _ : state) {
        std::vector<uint8_t> bytes = messagepack::Serializer::Serialize(record, options);
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_EncodeFullRecord)->Unit(benchmark::kMicrosecond);

}  // namespace
