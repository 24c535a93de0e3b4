// A settings store, a data folder and the user's data folder in a fresh
// temporary folder, so tests never touch the user's own settings.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace kelmora::testing {

class TempStore : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ =
            std::filesystem::temp_directory_path() /
            ("kelmora-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_ / "data" / "Music");
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::filesystem::path registry() const { return dir_ / "registry.reg"; }
    std::filesystem::path dataDir() const { return dir_ / "data"; }
    /// The user's playlist, in a folder that does not exist yet.
    std::filesystem::path userPlaylist() const { return dir_ / "user" / "kelmora" / "Music.set"; }

    /// Writes the store with the two program keys and the given extra lines
    /// (in registry-export syntax) appended.
    void writeStore(const std::string& body, bool withKeys = true) const {
        std::ofstream out(registry(), std::ios::binary | std::ios::trunc);
        out << "Windows Registry Editor Version 5.00\r\n\r\n";
        if (withKeys) {
            out << "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vorn]\r\n\r\n";
            out << "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vorn\\Vorn2.0]\r\n\r\n";
        }
        out << body;
    }

    std::string readFile(const std::filesystem::path& file) const {
        std::ifstream in(file, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    void writeFile(const std::filesystem::path& file, const std::string& content) const {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << content;
    }

  private:
    std::filesystem::path dir_;
};

}  // namespace kelmora::testing
