#pragma once
// A fresh, empty data folder for one test, with the preference store emptied around it: the
// folder is named after the process and the running test, set as the data folder, and removed
// with everything in it afterwards.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/DataFolder.h"
#include "engine/core/PreferenceStore.h"

namespace enginetest {

class TestDataFolder {
public:
    explicit TestDataFolder(const std::string& prefix)
        : path_(std::filesystem::temp_directory_path() /
                ("wingshot-" + prefix + "-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        std::filesystem::remove_all(path_);
        engine::DataFolder::SetPath(path_);
        engine::PreferenceStore::Reset();
    }
    ~TestDataFolder() {
        engine::PreferenceStore::Reset();
        engine::DataFolder::ClearOverride();
        std::filesystem::remove_all(path_);
    }
    TestDataFolder(const TestDataFolder&) = delete;
    TestDataFolder& operator=(const TestDataFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace enginetest
