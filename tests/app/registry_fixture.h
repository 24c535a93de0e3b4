// A settings store, a data folder and the user's data folder in a fresh
// temporary folder, so tests never touch the user's own settings.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/platform/temp_folder.h"

namespace kelmora::testing {

class TempStore : public TempFolder {
  protected:
    void SetUp() override {
        TempFolder::SetUp();
        std::filesystem::create_directories(dir_ / "data" / "Music");
    }

    std::filesystem::path registry() const { return dir_ / "registry.reg"; }
    std::filesystem::path dataDir() const { return dir_ / "data"; }
    /// The user's playlist, in a folder that does not exist yet.
    std::filesystem::path userPlaylist() const { return dir_ / "user" / "kelmora" / "Music.set"; }
    /// The people kept (档案); made at the first keep.
    std::filesystem::path peopleFile() const { return dir_ / "user" / "kelmora" / "people.db"; }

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
        return testing::readFile(file);
    }
    void writeFile(const std::filesystem::path& file, const std::string& content) const {
        testing::writeFile(file, content);
    }
};

}  // namespace kelmora::testing
