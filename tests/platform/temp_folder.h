// A fresh temporary folder, removed afterwards — for a whole test (the
// fixture TempFolder) or for a scope (ScopedTempFolder) — and the whole text
// of a file, for the tests that read and write real files.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>

namespace kelmora::testing {

/// A folder of its own below the system's temporary folder (mkdtemp), so
/// tests running at the same time never meet; removed with its contents.
class ScopedTempFolder {
  public:
    ScopedTempFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "kelmora-test-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot make a temporary folder");
        }
        path_ = pattern;
    }
    ~ScopedTempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScopedTempFolder(const ScopedTempFolder&) = delete;
    ScopedTempFolder& operator=(const ScopedTempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

class TempFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_.emplace();
        dir_ = folder_->path();
    }
    void TearDown() override { folder_.reset(); }

    std::filesystem::path dir_;

  private:
    std::optional<ScopedTempFolder> folder_;
};

inline std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeFile(const std::filesystem::path& file, const std::string& content) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << content;
}

}  // namespace kelmora::testing
