// Every file the program writes is replaced whole: the new contents go to a
// temporary file in the same folder, are flushed to disk and renamed over the
// old file, so a reader, a crash or a full disk leaves the old file or the
// new one, never half of either.
//
// The temporary files are recognisably ours: ".kelmora-temp." + the target's
// name (cut short when the whole would pass 255 bytes) + "." + six unique
// characters. A writer holds an advisory lock (flock) on its temporary file
// from creating it until it has been renamed, so one that no process holds
// was left by a writer that died; such files are removed at the next write to
// the same target, and by removeStaleTemporaries. Nothing else is removed.
//
// What is not a regular file is never replaced: a character device or a pipe
// (/dev/null, /dev/stdout, a FIFO) is written straight into; a folder, a block
// device or a socket is refused. A symbolic link stays a link and its target
// is written, also when the target does not exist yet.
#pragma once

#include <cerrno>
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace kelmora::platform {

/// The outcome of a write: empty cause when written.
struct WriteResult {
    std::string cause;  ///< why not, in Chinese (file_problem.h): "磁盘已满", "文件夹不存在" …
    explicit operator bool() const { return cause.empty(); }
};

/// The file a write to file replaces: the end of its chain of symbolic links
/// (the links stay links), also when that end does not exist yet; else file
/// itself. Empty when a link cannot be followed (a loop).
std::filesystem::path writeTarget(const std::filesystem::path& file);

/// Replaces file (or what it links to) with contents; see above. An existing
/// file keeps its permission bits; a new one gets rw-r--r--. When the write
/// fails the old file is as it was and no temporary file is left. The folder
/// must exist.
WriteResult writeFileAtomically(const std::filesystem::path& file, std::string_view contents);

/// writeFileAtomically with its outcome as the message a user reads: empty
/// when written, else "无法写入文件：<file>（<cause>）".
std::string writeFileOrExplain(const std::filesystem::path& file, std::string_view contents);

/// Removes the temporary files of ours in folder that no live writer holds,
/// only those of writes to targetName when it is given. Files of other names,
/// links, and files of other users are never touched. Returns how many went.
std::size_t removeStaleTemporaries(const std::filesystem::path& folder,
                                   std::string_view targetName = {});

/// The name a temporary file for target starts with (the unique part follows).
std::string temporaryNameStem(std::string_view targetName);

/// The steps of a write that can fail.
enum class WriteStep { CreateTemporary, WriteContents, Rename };

/// Test seam (tests run as root, where file modes refuse nothing): while one
/// lives, every write of this thread fails at step with the system error
/// error, as a read-only folder (EACCES, EROFS) or a full disk (ENOSPC) would
/// make it.
class ScopedWriteFailure {
  public:
    explicit ScopedWriteFailure(WriteStep step, int error = EACCES);
    ~ScopedWriteFailure();
    ScopedWriteFailure(const ScopedWriteFailure&) = delete;
    ScopedWriteFailure& operator=(const ScopedWriteFailure&) = delete;
};

}  // namespace kelmora::platform
