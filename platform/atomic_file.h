// Every file the program writes is replaced whole: the new contents go to a
// temporary file with a unique name in the same folder, are flushed to disk
// and renamed over the old file, so a reader, a crash or a full disk leaves
// the old file or the new one, never half of either.
#pragma once

#include <filesystem>
#include <string_view>

namespace kelmora::platform {

/// The file a write to file replaces: the end of its chain of symbolic links
/// (the links stay links), else file itself. Empty when a link cannot be
/// resolved (a loop).
std::filesystem::path writeTarget(const std::filesystem::path& file);

/// Replaces file (or what it links to) with contents. An existing file keeps
/// its permission bits; a new one gets rw-r--r--. Returns false when the write
/// fails: the old file is then as it was and no temporary file is left.
/// The folder must exist.
bool writeFileAtomically(const std::filesystem::path& file, std::string_view contents);

/// The steps of a write that can fail.
enum class WriteStep { CreateTemporary, WriteContents, Rename };

/// Test seam (tests run as root, where file modes refuse nothing): while one
/// lives, every write of this thread fails at step, as a read-only folder or a
/// full disk would make it.
class ScopedWriteFailure {
  public:
    explicit ScopedWriteFailure(WriteStep step);
    ~ScopedWriteFailure();
    ScopedWriteFailure(const ScopedWriteFailure&) = delete;
    ScopedWriteFailure& operator=(const ScopedWriteFailure&) = delete;
};

}  // namespace kelmora::platform
