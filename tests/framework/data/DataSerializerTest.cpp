// The save file: its exact bytes, loading what other writers may produce, setting aside files
// that cannot be decoded, and saves that fail or are interrupted.
//
// Index
//  - fixture and the golden record
//  - bytes written: golden payload, integer forms, array forms, extension header forms
//  - round trips and stable re-saves
//  - reading: tolerated forms, nil, missing file
//  - damaged files set aside
//  - failed saves, missing registration, delete

#include <lz4.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <random>
#include <stdexcept>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ByteHelpers.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/TraceBus.h"
#include "framework/data/DataSave.h"
#include "framework/data/DataSerializer.h"
#include "framework/data/Startup.h"
#include "framework/data/messagepack/Serializer.h"

namespace frameworktest {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// --- fixture and the golden record ----------------------------------------------------------

DataSave Golden() {
    // Several values land on encoding edges. Money 200 is over 127 and takes two bytes, adsList_2
    // mixes a one-byte 20 with a two-byte 130, and adsList_1 is left unset so it appears as an
    // empty list. The kill count of 42 is non-zero, so a loaded 0 proves it was dropped.
    DataSave r;
    r.money = 200;
    r.musicVol = 1.0f;
    r.soundVol = 0.5f;
    r.haptic = true;
    r.sensitivity = 2.5f;
    r.equippedWeaponID = 3;
    r.weaponUnlocked = {1, 3};
    r.adsList_2 = {20, 130};
    r.isCompletedTutorial = true;
    r.duckKills = 42;
    return r;
}

// What a record looks like after a save and a load: everything but the kill count.
DataSave Persisted(DataSave r) {
    // Takes the record by value, so the caller's copy keeps its kill count. Comparisons after a
    // load go through here because a record with a non-zero count would not equal what comes back.
    r.duckKills = 0;
    return r;
}

// 0x8a is a map of ten entries, matching the ten keys below; duckKills is not among them. Key
// order is part of the expectation, since the comparison is byte for byte. Money 200 is 0xcc 0xc8,
// an unsigned 8-bit form, because single-byte positive integers end at 127.
const Bytes kGoldenPayload = Cat({
    {0x8a},
    Str("money"),
    {0xcc, 0xc8},
    Str("musicVol"),
    {0xca, 0x3f, 0x80, 0x00, 0x00},  // 1.0 stays a float, not the integer 1
    Str("soundVol"),
    {0xca, 0x3f, 0x00, 0x00, 0x00},
    Str("haptic"),
    {0xc3},
    Str("sensitivity"),
    {0xca, 0x40, 0x20, 0x00, 0x00},
    Str("equippedWeaponID"),
    {0x03},
    Str("weaponUnlocked"),
    {0x92, 0x01, 0x03},
    Str("adsList_1"),
    {0x90},
    Str("adsList_2"),
    {0x92, 0x14, 0xcc, 0x82},
    Str("isCompletedTutorial"),
    {0xc3},
});

// Gives each test its own folder, a log capture and a record of trace-bus events, then reads the
// saved file back independently of the serializer. PayloadOf unwraps and decompresses a file, and
// After picks out the bytes behind one key, so a test can check the encoding without relying on
// Load.
class SaveFileTest : public ::testing::Test {
protected:
    // Startup::Initialize has to run before a test saves or loads: without the resolver it
    // registers, Save fails and Load throws, as the missing-registration test shows.
    void SetUp() override {
        engine::Log::SetStderrEnabled(false);
        Startup::Initialize();
        // The process id and test name keep test processes running side by side out of each
        // other's folders. The folder is removed before it is created because an interrupted run
        // may have left one under the same name.
        dir = fs::temp_directory_path() /
              ("wingshot-save-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        path = (dir / "DATA_SAVE").string();
        corruptPath = path + ".corrupt";
        // The callback captures this, so the listener must be removed before the fixture is
        // destroyed; TearDown does that. An event without a path field is recorded as its name and
        // a trailing space.
        listener = engine::TraceBus::AddListener(
            [this](std::string_view event, const nlohmann::json& fields) {
                announced.push_back(std::string(event) + " " + fields.value("path", ""));
            });
    }
    void TearDown() override {
        engine::TraceBus::RemoveListener(listener);
        // The fail point is static state that outlives the fixture. Resetting it here covers a
        // test that returns before its own reset, which would otherwise make saves in later tests
        // fail.
        engine::Files::SetFailPointForTesting(engine::Files::FailPoint::None);
        fs::remove_all(dir);
        engine::Log::SetStderrEnabled(true);
    }

    // A file that gives no bytes reads as empty here, so a missing file and an empty one look the
    // same. Tests that care about the difference ask Files::Exists as well.
    Bytes FileBytes(const std::string& at) const {
        return engine::Files::ReadAllBytes(at).value_or(Bytes{});
    }
    // A failed ASSERT returns from this helper, not from the test that called it. The failure is
    // still recorded against the test.
    void WriteFile(const Bytes& bytes) const {
        ASSERT_TRUE(engine::Files::WriteAllBytes(path, bytes));
    }
    Bytes SaveAndReadPayload(const DataSave& record) {
        DataSerializer::Save(path, record);
        return PayloadOf(FileBytes(path));
    }

    // Checks the wrapper by hand (extension header of type 99, then 0xd2 and the payload length)
    // and decompresses the block.
    static Bytes PayloadOf(const Bytes& file) {
        if (file.empty() || file[0] < 0xc7 || file[0] > 0xc9) {
            ADD_FAILURE() << "the file does not start with an ext 8, 16 or 32 header";
            return {};
        }
        // The three header bytes are consecutive, so the shift gives the width of the length
        // field: 0xc7 gives 1 byte, 0xc8 gives 2 and 0xc9 gives 4. The loop then reads that many
        // bytes, most significant first.
        const size_t lengthBytes = size_t{1} << (file[0] - 0xc7);
        size_t dataLength = 0;
        for (size_t i = 1; i <= lengthBytes; ++i) {
            dataLength = (dataLength << 8) | file[i];
        }
        // With an ext 8 header the type is at index 2, the 0xd2 marker at 3, the payload length at
        // 4 to 7 and the LZ4 block from 8 on. Wider headers shift all of these by the extra length
        // bytes.
        const size_t type = 1 + lengthBytes;
        // The declared length covers what follows the type byte: the five bytes of the marked
        // payload length plus the compressed block.
        EXPECT_EQ(dataLength, file.size() - type - 1);
        EXPECT_EQ(file[type], 99);
        EXPECT_EQ(file[type + 1], 0xd2);
        const uint32_t length = (uint32_t{file[type + 2]} << 24) |
                                (uint32_t{file[type + 3]} << 16) | (uint32_t{file[type + 4]} << 8) |
                                file[type + 5];
        const size_t block = type + 6;
        Bytes payload(length);
        // LZ4_decompress_safe returns the number of bytes it produced, or a negative value for a
        // malformed block. Requiring exactly the declared length catches a length that is too
        // large, and one that is too small makes the call fail because the output does not fit.
        const int produced =
            LZ4_decompress_safe(reinterpret_cast<const char*>(file.data() + block),
                                reinterpret_cast<char*>(payload.data()),
                                static_cast<int>(file.size() - block), static_cast<int>(length));
        EXPECT_EQ(produced, static_cast<int>(length));
        return payload;
    }

    // The bytes that follow the first occurrence of a key in the payload.
    static Bytes After(const Bytes& payload, std::string_view key, size_t count) {
        // The search includes the key's string header, not just its letters, so the match starts
        // where the encoded key starts.
        const Bytes needle = Str(key);
        auto at = std::search(payload.begin(), payload.end(), needle.begin(), needle.end());
        if (at == payload.end()) {
            ADD_FAILURE() << "key not found: " << key;
            return {};
        }
        at += static_cast<long>(needle.size());
        // The remaining distance is compared before the iterator moves, because stepping past the
        // end is undefined. If fewer than count bytes remain, the shorter result fails the
        // caller's comparison.
        const auto end = payload.end() - at < static_cast<long>(count)
                             ? payload.end()
                             : at + static_cast<long>(count);
        return Bytes(at, end);
    }

    engine::LogCapture log;
    fs::path dir;
    std::string path;
    std::string corruptPath;
    // Kept in the order the events arrive, whatever their kind, so an exact match on this list
    // also proves that nothing else was announced.
    std::vector<std::string> announced;  // trace-bus events as "event path"
    int listener = 0;
};

// --- bytes written --------------------------------------------------------------------------

TEST_F(SaveFileTest, GoldenRecordIsWrittenByteForByte) {
    DataSerializer::Save(path, Golden());
    const Bytes file = FileBytes(path);
    ASSERT_FALSE(file.empty());
    // The golden payload is 144 bytes, and LZ4 can grow that to 160 at worst. With the five length
    // bytes it still fits the one-byte length of ext 8.
    EXPECT_EQ(file[0], 0xc7) << "a block under 256 bytes takes the ext 8 header";

    const Bytes payload = PayloadOf(file);
    EXPECT_EQ(payload, kGoldenPayload);
    // Written as plain bytes, without Str or Cat, so an error in those helpers cannot hide by
    // appearing on both sides. 0xa5 is the header of a five-character string.
    const Bytes start{0x8a, 0xa5, 'm', 'o', 'n', 'e', 'y'};
    EXPECT_TRUE(std::equal(start.begin(), start.end(), payload.begin()));
    const Bytes kills = Str("duckKills");
    EXPECT_EQ(std::search(payload.begin(), payload.end(), kills.begin(), kills.end()),
              payload.end());
    // A successful save logs nothing at any level, unlike a load, which leaves an error-level line
    // even when it succeeds.
    EXPECT_THAT(log.Entries(), IsEmpty());
}

// Each value is checked in three places: a first field, a later field and a list element. The
// values sit on both sides of each size boundary. For example, 127 is the single byte 0x7f while
// 128 needs 0xcc 0x80, and -32 is 0xe0 while -33 needs 0xd0 0xdf.
TEST_F(SaveFileTest, IntegersTakeTheirSmallestForm) {
    struct Case {
        int32_t value;
        Bytes encoded;
    };
    const Case cases[] = {
        {0, {0x00}},
        {127, {0x7f}},
        {128, {0xcc, 0x80}},
        {255, {0xcc, 0xff}},
        {256, {0xcd, 0x01, 0x00}},
        {65535, {0xcd, 0xff, 0xff}},
        {65536, {0xce, 0x00, 0x01, 0x00, 0x00}},
        {70000, {0xce, 0x00, 0x01, 0x11, 0x70}},
        {std::numeric_limits<int32_t>::max(), {0xce, 0x7f, 0xff, 0xff, 0xff}},
        {-1, {0xff}},
        {-32, {0xe0}},
        {-33, {0xd0, 0xdf}},
        {-128, {0xd0, 0x80}},
        {-129, {0xd1, 0xff, 0x7f}},
        {-32768, {0xd1, 0x80, 0x00}},
        {-32769, {0xd2, 0xff, 0xff, 0x7f, 0xff}},
        {std::numeric_limits<int32_t>::min(), {0xd2, 0x80, 0x00, 0x00, 0x00}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        DataSave record;
        record.money = c.value;
        record.equippedWeaponID = c.value;
        record.weaponUnlocked = {c.value};
        const Bytes payload = SaveAndReadPayload(record);
        // Each value is followed by the next key, whose fixstr header shows where it ended.
        EXPECT_EQ(After(payload, "money", c.encoded.size() + 1), Cat({c.encoded, {0xa8}}));
        // The byte after the value is the header of the next key: 0xae for the 14 characters of
        // weaponUnlocked. For money it is 0xa8, for the 8 of musicVol. A value written too wide or
        // too narrow would put something else there.
        EXPECT_EQ(After(payload, "equippedWeaponID", c.encoded.size() + 1),
                  Cat({c.encoded, {0xae}}));
        // Two bytes more than the value: the one-element array header 0x91 before it, and 0xa9,
        // which opens the nine-character key adsList_1, after it.
        EXPECT_EQ(After(payload, "weaponUnlocked", c.encoded.size() + 2),
                  Cat({{0x91}, c.encoded, {0xa9}}));
    }
}

// The header form changes between 15 and 16 elements and again between 65535 and 65536. The
// element 7 takes one byte, so the byte right after the header shows where the header ended.
TEST_F(SaveFileTest, ListsTakeTheirSmallestArrayHeader) {
    struct Case {
        size_t count;
        Bytes header;
    };
    const Case cases[] = {
        {0, {0x90}},
        {15, {0x9f}},
        {16, {0xdc, 0x00, 0x10}},
        {65535, {0xdc, 0xff, 0xff}},
        {65536, {0xdd, 0x00, 0x01, 0x00, 0x00}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        DataSave record;
        record.adsList_1.assign(c.count, 7);
        const Bytes payload = SaveAndReadPayload(record);
        const Bytes first = c.count > 0 ? Bytes{0x07} : Bytes{0xa9};  // an element, or the next key
        EXPECT_EQ(After(payload, "adsList_1", c.header.size() + 1), Cat({c.header, first}));
        EXPECT_EQ(DataSerializer::Load<DataSave>(path), record);
    }
}

// The header is chosen by the size of the compressed data, not of the payload, which is why the
// lists must resist compression. About 300 x 5 = 1500 bytes needs a two-byte length, and 20000 x 5
// = 100000 is over 65535 and needs four.
TEST_F(SaveFileTest, ExtensionHeaderTakesItsSmallestForm) {
    // Random integers take five bytes each and do not compress, so the list sets the block size.
    std::mt19937 random(7);
    // Captures the generator by reference, so successive lists continue one sequence. The fixed
    // seed makes that sequence the same on each run.
    const auto randomList = [&](size_t count) {
        std::vector<int32_t> list(count);
        for (int32_t& value : list) {
            value = static_cast<int32_t>(random());
        }
        return list;
    };
    struct Case {
        const char* name;
        size_t listLength;
        uint8_t header;
    };
    const Case cases[] = {
        {"block under 256 bytes", 0, 0xc7},
        {"block under 64 KiB", 300, 0xc8},
        {"larger block", 20000, 0xc9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The kill count is cleared up front because the loaded record is compared with this one
        // directly.
        DataSave record = Persisted(Golden());
        record.weaponUnlocked = randomList(c.listLength);
        DataSerializer::Save(path, record);
        const Bytes file = FileBytes(path);
        ASSERT_FALSE(file.empty());
        EXPECT_EQ(file[0], c.header);
        PayloadOf(file);  // checks the declared lengths
        EXPECT_EQ(DataSerializer::Load<DataSave>(path), record);
    }
}

// --- round trips and stable re-saves --------------------------------------------------------

TEST_F(SaveFileTest, RecordsSurviveASaveAndALoad) {
    DataSave extremes;
    extremes.money = std::numeric_limits<int32_t>::min();
    extremes.equippedWeaponID = std::numeric_limits<int32_t>::max();
    extremes.musicVol = -0.25f;
    extremes.soundVol = std::numeric_limits<float>::infinity();
    extremes.sensitivity = std::numeric_limits<float>::denorm_min();
    extremes.weaponUnlocked = {std::numeric_limits<int32_t>::min(), -1, 0, 1,
                               std::numeric_limits<int32_t>::max()};
    // 70000 elements force the 32-bit array header, and -200 needs a 16-bit signed integer, so a
    // long list of multi-byte elements goes through both directions.
    extremes.adsList_1.assign(70000, -200);
    extremes.adsList_2 = {5};

    const DataSave records[] = {DataSave{}, Golden(), extremes};
    for (const DataSave& record : records) {
        SCOPED_TRACE(record.money);
        DataSerializer::Save(path, record);
        // These bytes are the reference for both re-saves below. Saving the loaded record gives
        // the same file even where the kill count differed, since that count is never written.
        const Bytes first = FileBytes(path);
        const std::optional<DataSave> loaded = DataSerializer::Load<DataSave>(path);
        ASSERT_TRUE(loaded.has_value());
        EXPECT_EQ(*loaded, Persisted(record));

        // Saving the same record again, or what was loaded, writes the same bytes.
        DataSerializer::Save(path, record);
        EXPECT_EQ(FileBytes(path), first);
        DataSerializer::Save(path, *loaded);
        EXPECT_EQ(FileBytes(path), first);
    }
    // The success line is logged at error level, so this also shows that no real error was
    // reported.
    EXPECT_THAT(log.Messages(engine::LogLevel::Error), ::testing::Each("Loaded successfully!"));
}

TEST_F(SaveFileTest, KillCountLivesOnlyInMemory) {
    DataSerializer::Save(path, Golden());
    EXPECT_EQ(DataSerializer::Load<DataSave>(path)->duckKills, 0);
}

// --- reading --------------------------------------------------------------------------------

TEST_F(SaveFileTest, MissingFileGivesNothingWithItsLogLine) {
    // A missing file is not a damaged one: the only error line says so, the success line is
    // absent, and no .corrupt file appears.
    EXPECT_EQ(DataSerializer::Load<DataSave>(path), std::nullopt);
    EXPECT_THAT(log.Messages(engine::LogLevel::Error), ElementsAre(path + " is not Exists"));
    EXPECT_FALSE(engine::Files::Exists(corruptPath));
}

// Each case is a file the serializer itself would not write but must accept. Expected records
// start from a default DataSave and set only what the file supplies, so they also prove that
// absent keys keep their defaults. A duckKills key in the file is skipped like an unknown one: 42
// is present there, yet the expected count is untouched.
TEST_F(SaveFileTest, OtherWritersFormsAreRead) {
    const Bytes float64Quarter = {0xcb, 0x3f, 0xd0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
    Bytes deep = Str("deep");
    // A skip that called itself once per level would go 100000 calls deep here and could exhaust
    // the stack. The nil pushed afterwards is the innermost element and completes the value.
    deep.insert(deep.end(), 100000, 0x91);  // nested one-element arrays
    deep.push_back(0xc0);

    DataSave moneyFive;
    moneyFive.money = 5;
    moneyFive.haptic = true;
    DataSave soundOnly;
    soundOnly.soundVol = 1.0f;
    DataSave moneySeven;
    moneySeven.money = 7;
    DataSave wideInts;
    wideInts.money = -5;
    wideInts.equippedWeaponID = 9;
    DataSave numbers;
    numbers.musicVol = 0.25f;
    numbers.soundVol = 1.0f;
    numbers.sensitivity = -128.0f;
    DataSave lists;
    lists.adsList_2 = {4};

    struct Case {
        const char* name;
        Bytes file;
        DataSave expected;
    };
    const Case cases[] = {
        {"small plain payload", Cat({{0x82}, Str("money"), {0x05}, Str("haptic"), {0xc3}}),
         moneyFive},
        {"large plain payload", kGoldenPayload, Persisted(Golden())},
        {"block from another encoder",
         Lz4Wrapper(static_cast<uint32_t>(kGoldenPayload.size()), LiteralBlock(kGoldenPayload)),
         Persisted(Golden())},
        {"missing volume stays silent", Cat({{0x81}, Str("soundVol"), {0xca, 0x3f, 0x80, 0, 0}}),
         soundOnly},
        {"unknown keys skipped whatever their value",
         Cat({{0x84},
              Str("duckKills"),
              {0x2a},
              Str("extra"),
              {0x82},
              Str("a"),
              {0x93, 0xc4, 0x02, 0x01, 0x02, 0xd6, 0x01, 0x01, 0x02, 0x03, 0x04},
              float64Quarter,
              Str("b"),
              {0xda, 0x00, 0x03, 'x', 'y', 'z'},
              Str("money"),
              {0x07},
              Str("future"),
              {0x91, 0x91, 0xc0}}),
         moneySeven},
        // Each unknown value must be stepped over whole: a skip that stops inside it shifts
        // every later entry, and the record's last key is then never reached.
        {"unknown map and array of maps before the last known key",
         Cat({{0x83},
              Str("extra"),
              {0x82},
              Str("a"),
              {0x01},
              Str("b"),
              {0x02},
              Str("more"),
              {0x91, 0x81},
              Str("c"),
              Str("d"),
              Str("money"),
              {0x07}}),
         moneySeven},
        {"deep nesting skipped", Cat({{0x82}, deep, Str("money"), {0x07}}), moneySeven},
        {"repeated key keeps the later value",
         Cat({{0x82}, Str("money"), {0x01}, Str("money"), {0x07}}), moneySeven},
        {"wide integer forms that fit",
         Cat({{0x82},
              Str("money"),
              {0xd3, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xfb},
              Str("equippedWeaponID"),
              {0xcf, 0, 0, 0, 0, 0, 0, 0, 0x09}}),
         wideInts},
        {"floats as float 64 and integers",
         Cat({{0x83},
              Str("musicVol"),
              float64Quarter,
              Str("soundVol"),
              {0x01},
              Str("sensitivity"),
              {0xd0, 0x80}}),
         numbers},
        {"nil lists read as empty",
         Cat({{0x83},
              Str("weaponUnlocked"),
              {0xc0},
              Str("adsList_1"),
              {0xc0},
              Str("adsList_2"),
              {0x91, 0x04}}),
         lists},
        {"16-bit map header", Cat({{0xde, 0x00, 0x01}, Str("money"), {0x07}}), moneySeven},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so the exact match below sees the messages of one load only.
        log.Clear();
        WriteFile(c.file);
        EXPECT_EQ(DataSerializer::Load<DataSave>(path), c.expected);
        EXPECT_THAT(log.Messages(engine::LogLevel::Error), ElementsAre("Loaded successfully!"));
        EXPECT_FALSE(engine::Files::Exists(corruptPath));
    }
}

// Nil is valid content that holds no record. The result is empty as for a damaged file, but the
// file is neither moved nor reported as unloadable.
TEST_F(SaveFileTest, NilFileGivesNothingAndStaysInPlace) {
    WriteFile({0xc0});
    EXPECT_EQ(DataSerializer::Load<DataSave>(path), std::nullopt);
    EXPECT_TRUE(engine::Files::Exists(path));
    EXPECT_FALSE(engine::Files::Exists(corruptPath));
    EXPECT_THAT(log.Messages(engine::LogLevel::Error), ElementsAre("Loaded successfully!"));
}

// --- damaged files set aside ----------------------------------------------------------------

TEST_F(SaveFileTest, UndecodableFileIsSetAsideAndAFreshRecordFollows) {
    DataSerializer::Save(path, Golden());
    const Bytes good = FileBytes(path);
    // Guards the edits below, which index byte 2 and cut the file after three bytes.
    ASSERT_GT(good.size(), 8u);
    Bytes badType = good;
    // In an ext 8 file, index 0 is the header and index 1 the length, so index 2 is the extension
    // type; 98 replaces the expected 99.
    badType[2] = 98;
    const Bytes goodBlock = LiteralBlock(kGoldenPayload);
    // The length cases declare 145 and 143 bytes for a block that holds 144, so a mismatch of one
    // byte in either direction must be refused.
    const auto goodLength = static_cast<uint32_t>(kGoldenPayload.size());

    struct Case {
        const char* name;
        Bytes file;
    };
    // The cases cover each layer in turn: the wrapper, the LZ4 block, the MessagePack lengths and
    // counts, then the field types. The integer case holds 2147483648, one more than a signed
    // 32-bit field can take.
    const Case cases[] = {
        {"empty file", {}},
        {"truncated header", Bytes(good.begin(), good.begin() + 3)},
        {"truncated block", Bytes(good.begin(), good.end() - 1)},
        {"bad extension type", badType},
        {"declared length over 16 MiB", Lz4Wrapper(16 * 1024 * 1024 + 1, goodBlock)},
        {"declared length longer than the block", Lz4Wrapper(goodLength + 1, goodBlock)},
        {"declared length shorter than the block", Lz4Wrapper(goodLength - 1, goodBlock)},
        {"bad LZ4 block", Lz4Wrapper(goodLength, Bytes(20, 0xff))},
        {"map count beyond the remaining bytes",
         Cat({{0xdf, 0xff, 0xff, 0xff, 0xff}, Str("money"), {0x01}})},
        {"array count beyond the remaining bytes",
         Cat({{0x81}, Str("weaponUnlocked"), {0xdd, 0x7f, 0xff, 0xff, 0xff, 0x01}})},
        {"string length beyond the remaining bytes", {0x81, 0xdb, 0xff, 0xff, 0xff, 0xff, 'm'}},
        {"money as text", Cat({{0x81}, Str("money"), Str("lots")})},
        {"switch as integer", Cat({{0x81}, Str("haptic"), {0x01}})},
        {"list element as boolean", Cat({{0x81}, Str("adsList_1"), {0x91, 0xc3}})},
        {"integer beyond 32 bits", Cat({{0x81}, Str("money"), {0xce, 0x80, 0x00, 0x00, 0x00}})},
        {"array layout instead of a map", Cat({{0x9b}, Bytes(11, 0x00)})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        // An older set-aside file is planted first, so the comparison below proves it is replaced
        // rather than blocking the move.
        ASSERT_TRUE(engine::Files::WriteAllBytes(corruptPath, Bytes{'o', 'l', 'd'}));
        WriteFile(c.file);

        EXPECT_EQ(DataSerializer::Load<DataSave>(path), std::nullopt);
        EXPECT_FALSE(engine::Files::Exists(path));
        EXPECT_EQ(FileBytes(corruptPath), c.file) << "the bytes are kept, replacing the older copy";
        const auto errors = log.Messages(engine::LogLevel::Error);
        ASSERT_EQ(errors.size(), 2u);
        // This line appears even when decoding fails, so it cannot be taken as proof of a good
        // load. The second message is what tells the two outcomes apart.
        EXPECT_EQ(errors[0], "Loaded successfully!");
        EXPECT_THAT(errors[1], ::testing::StartsWith(path + " could not be loaded ("));
        EXPECT_THAT(errors[1],
                    ::testing::EndsWith("moved to " + corruptPath + " and is treated as missing"));

        // Start-up then goes on as for a missing file.
        DataSerializer::Save(path, DataSave{});
        EXPECT_EQ(DataSerializer::Load<DataSave>(path), DataSave{});
    }
}

// --- failed saves, missing registration, delete ---------------------------------------------

TEST_F(SaveFileTest, FailedSaveRaisesNothingAndKeepsThePreviousFile) {
    // The first save leaves a good file whose bytes must survive the failed one.
    DataSerializer::Save(path, Golden());
    const Bytes before = FileBytes(path);

    // Stops the save just before the rename that would replace the file, the last moment at which
    // the old contents are still in place. The .tmp file must be gone afterwards as well.
    engine::Files::SetFailPointForTesting(engine::Files::FailPoint::BeforeRename);
    EXPECT_NO_THROW(DataSerializer::Save(path, DataSave{}));
    engine::Files::SetFailPointForTesting(engine::Files::FailPoint::None);

    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, path));
    EXPECT_EQ(FileBytes(path), before);
    EXPECT_FALSE(engine::Files::Exists(path + ".tmp"));
    EXPECT_EQ(DataSerializer::Load<DataSave>(path), Persisted(Golden()));

    log.Clear();
    // The absent folder is never created, so this save fails for an ordinary reason, without the
    // fail point.
    const std::string nowhere = (dir / "absent" / "DATA_SAVE").string();
    EXPECT_NO_THROW(DataSerializer::Save(nowhere, Golden()));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, nowhere));
    // What the headless runner reads to tell whether the progress was saved.
    EXPECT_THAT(announced, ::testing::ElementsAre("save_written " + path, "save_failed " + path,
                                                  "save_failed " + nowhere));
}

// A missing formatter is a set-up error, not a damaged file. Moving the file aside here would take
// away good progress, so both directions must leave it as it was.
TEST_F(SaveFileTest, WithoutTheGeneratedResolverTheRecordIsNeitherWrittenNorSetAside) {
    DataSerializer::Save(path, Golden());
    const Bytes before = FileBytes(path);

    // Puts the serializer back as it is before Startup::Initialize, for this test only.
    struct Restore {
        // Copied when the object is constructed, so it must be declared before the options are
        // replaced below. The destructor puts them back on any way out of the test; otherwise the
        // standard options would stay in this static setting.
        messagepack::SerializerOptions saved = messagepack::Serializer::DefaultOptions();
        ~Restore() { messagepack::Serializer::SetDefaultOptions(saved); }
    } restore;
    messagepack::Serializer::SetDefaultOptions(messagepack::SerializerOptions::Standard());

    EXPECT_NO_THROW(DataSerializer::Save(path, DataSave{}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "no MessagePack formatter is registered for DataSave"));
    EXPECT_EQ(FileBytes(path), before);
    EXPECT_EQ(announced.back(), "save_failed " + path);

    // Save turns the same problem into a log line and a save_failed event, while Load lets it out
    // as a logic_error. An empty result would read as a missing file, and start-up would go on
    // with a fresh record.
    EXPECT_THROW(DataSerializer::Load<DataSave>(path), std::logic_error);
    EXPECT_EQ(FileBytes(path), before);
    EXPECT_FALSE(engine::Files::Exists(corruptPath));
}

// The second call finds nothing to remove. The empty log covers both calls, so a missing file is
// not even worth a message.
TEST_F(SaveFileTest, DeleteRemovesTheFileAndIgnoresAMissingOne) {
    DataSerializer::Save(path, Golden());
    DataSerializer::Delete(path);
    EXPECT_FALSE(engine::Files::Exists(path));
    DataSerializer::Delete(path);
    EXPECT_THAT(log.Entries(), IsEmpty());
}

}  // namespace
}  // namespace frameworktest
