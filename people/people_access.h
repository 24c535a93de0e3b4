// The store as the program's windows reach it: opened when 档案 or 保存 is
// first used, never at start-up. A file the program cannot use (not a 档案
// file, damaged, or from a newer version) is reported once, and the program
// goes on without 档案 for the rest of the run; a passing trouble (a full
// disk, a read-only or busy file) is reported at each try, and the next try
// opens the file again.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "people/people_store.h"

namespace kelmora::people {

class PeopleAccess {
  public:
    explicit PeopleAccess(std::filesystem::path file, StoreOptions options = {});
    ~PeopleAccess();

    struct Use {
        PeopleStore* store = nullptr;  ///< null when there is none
        /// What to tell the user (Chinese), when there is something to tell.
        std::optional<std::string> message;
    };
    /// The store, opened at the first call that succeeds.
    Use use();

    /// Why 档案 is off for this run, once the file was found unusable (for
    /// a disabled button's tooltip).
    const std::optional<StoreError>& unusable() const { return unusable_; }

  private:
    std::filesystem::path file_;
    StoreOptions options_;
    std::unique_ptr<PeopleStore> store_;
    std::optional<StoreError> unusable_;
};

}  // namespace kelmora::people
