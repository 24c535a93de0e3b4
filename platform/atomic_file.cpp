#include "platform/atomic_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/file_descriptor.h"
#include "platform/file_problem.h"

namespace kelmora::platform {
namespace fs = std::filesystem;
namespace {

constexpr std::string_view kTemporaryPrefix = ".kelmora-temp.";
constexpr std::string_view kUniqueTemplate = "XXXXXX";  // mkostemp's unique part
// NAME_MAX of the file systems a home folder lives on.
constexpr std::size_t kMaxNameBytes = 255;
// As the kernel stops following links.
constexpr int kMaxLinks = 40;

struct InjectedFailure {
    WriteStep step;
    int error;
};
thread_local std::optional<InjectedFailure> injected;

// True, with errno set, when the seam makes step fail.
bool fails(WriteStep step) {
    if (!injected || injected->step != step) return false;
    errno = injected->error;
    return true;
}

bool writeAll(int fd, std::string_view data) {
    if (fails(WriteStep::WriteContents)) return false;
    while (!data.empty()) {
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

WriteResult failure(int error) {
    return WriteResult{fileErrorCause(error, FileAccess::Write)};
}

// The end of file's chain of links, followed by hand so that a link to a
// file not made yet leads to where it will be. Empty with errno set when a
// link cannot be read or the chain does not end.
fs::path followLinks(const fs::path& file) {
    fs::path current = file;
    for (int hop = 0; hop <= kMaxLinks; ++hop) {
        struct stat info {};
        if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return current;
        std::string buffer(PATH_MAX, '\0');
        const ssize_t n = ::readlink(current.c_str(), buffer.data(), buffer.size());
        if (n < 0) return {};
        buffer.resize(static_cast<std::size_t>(n));
        const fs::path next(buffer);
        current = next.is_absolute() ? next : current.parent_path() / next;
    }
    errno = ELOOP;
    return {};
}

// Where a write goes: a regular file to replace (or create), or a device or
// pipe to write straight into.
struct Destination {
    enum class Kind { Replace, Stream, Refused } kind = Kind::Replace;
    fs::path path;
    std::string cause;  ///< when Refused
};

Destination destinationOf(const fs::path& file) {
    struct stat info {};
    if (::stat(file.c_str(), &info) == 0) {
        if (S_ISREG(info.st_mode)) {
            struct stat link {};
            if (::lstat(file.c_str(), &link) == 0 && !S_ISLNK(link.st_mode)) {
                return {Destination::Kind::Replace, file, {}};
            }
            // realpath resolves even the kernel's own links (/dev/stdout
            // redirected to a file), which a readlink chain cannot.
            char* real = ::realpath(file.c_str(), nullptr);
            if (real == nullptr) return {Destination::Kind::Refused, {}, failure(errno).cause};
            fs::path target(real);
            ::free(real);
            return {Destination::Kind::Replace, std::move(target), {}};
        }
        if (S_ISCHR(info.st_mode) || S_ISFIFO(info.st_mode)) {
            return {Destination::Kind::Stream, file, {}};
        }
        if (S_ISDIR(info.st_mode)) return {Destination::Kind::Refused, {}, failure(EISDIR).cause};
        return {Destination::Kind::Refused, {}, kNotARegularFile};
    }
    if (errno != ENOENT) return {Destination::Kind::Refused, {}, failure(errno).cause};
    // Nothing there yet, or a link to nothing yet: the end of the chain.
    fs::path target = followLinks(file);
    if (target.empty()) return {Destination::Kind::Refused, {}, failure(errno).cause};
    return {Destination::Kind::Replace, std::move(target), {}};
}

// A device or a pipe takes the bytes as they come. A pipe nobody reads is
// refused at once instead of waiting for a reader.
WriteResult writeStream(const fs::path& file, std::string_view contents) {
    FileDescriptor out(::open(file.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (out.get() < 0) return failure(errno);
    const int flags = ::fcntl(out.get(), F_GETFL);
    if (flags < 0 || ::fcntl(out.get(), F_SETFL, flags & ~O_NONBLOCK) != 0) return failure(errno);
    if (!writeAll(out.get(), contents)) return failure(errno);
    if (::close(out.release()) != 0) return failure(errno);
    return {};
}

bool isUniquePart(std::string_view text) {
    if (text.size() != kUniqueTemplate.size()) return false;
    for (const char c : text) {
        const bool alnum =
            (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!alnum) return false;
    }
    return true;
}

// A name of ours: the stem of some target (or of targetName's) and a unique part.
bool isTemporaryName(std::string_view name, std::string_view stem) {
    if (!name.starts_with(stem) || name.size() <= kUniqueTemplate.size()) return false;
    const std::string_view unique = name.substr(name.size() - kUniqueTemplate.size());
    if (!isUniquePart(unique)) return false;
    if (stem != kTemporaryPrefix) return name.size() == stem.size() + kUniqueTemplate.size();
    // Any target: prefix, a name of at least one byte, ".", the unique part.
    return name.size() >= stem.size() + 2 + kUniqueTemplate.size() &&
           name[name.size() - kUniqueTemplate.size() - 1] == '.';
}

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Removes path when it is a regular file of this user that no writer holds.
// A writer locks its file right after creating it and checks, once it holds
// the lock, that the file still has a name; so removing a file while holding
// its lock never pulls one from under a live writer.
bool removeIfStale(const fs::path& path) {
    struct stat listed {};
    if (::lstat(path.c_str(), &listed) != 0 || !S_ISREG(listed.st_mode) ||
        listed.st_uid != ::geteuid()) {
        return false;
    }
    const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat opened {};
    if (file.get() < 0 || ::fstat(file.get(), &opened) != 0 || !sameFile(listed, opened)) {
        return false;
    }
    if (::flock(file.get(), LOCK_EX | LOCK_NB) != 0) return false;  // its writer lives
    // The name may have moved on meanwhile (a writer that finished renamed it).
    struct stat now {};
    if (::lstat(path.c_str(), &now) != 0 || !sameFile(now, opened)) return false;
    return ::unlink(path.c_str()) == 0;
}

// Creates and locks a temporary file for target in folder; -1 with errno set
// when it cannot be made.
int createTemporary(const fs::path& folder, const fs::path& target, std::string& tempPath) {
    // A cleaner that took the new file for a dead writer's has removed it
    // before this writer got the lock: make another.
    for (int attempt = 0; attempt < 8; ++attempt) {
        tempPath = (folder /
                    (temporaryNameStem(target.filename().string()) + std::string(kUniqueTemplate)))
                       .string();
        if (fails(WriteStep::CreateTemporary)) return -1;
        FileDescriptor out(::mkostemp(tempPath.data(), O_CLOEXEC));
        if (out.get() < 0) return -1;
        while (::flock(out.get(), LOCK_EX) != 0) {
            if (errno != EINTR) {
                const int error = errno;
                ::unlink(tempPath.c_str());
                errno = error;
                return -1;
            }
        }
        struct stat info {};
        if (::fstat(out.get(), &info) == 0 && info.st_nlink > 0) return out.release();
    }
    errno = EAGAIN;
    return -1;
}

WriteResult replaceFile(const fs::path& target, std::string_view contents) {
    const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    removeStaleTemporaries(folder, target.filename().string());

    std::string temp;
    FileDescriptor out(createTemporary(folder, target, temp));
    if (out.get() < 0) return failure(errno);
    struct stat old {};
    const mode_t mode = ::stat(target.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
    // The lock is held until the file has its final name: the descriptor
    // closes after the rename.
    const bool written = ::fchmod(out.get(), mode) == 0 && writeAll(out.get(), contents) &&
                         ::fsync(out.get()) == 0 && !fails(WriteStep::Rename) &&
                         ::rename(temp.c_str(), target.c_str()) == 0;
    if (!written) {
        const int error = errno;
        ::unlink(temp.c_str());
        return failure(error);
    }
    out.reset();
    // The rename itself reaches the disk with the folder.
    FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0) ::fsync(dir.get());
    return {};
}

}  // namespace

std::string temporaryNameStem(std::string_view targetName) {
    const std::size_t room = kMaxNameBytes - kTemporaryPrefix.size() - 1 - kUniqueTemplate.size();
    if (targetName.size() > room) {
        targetName = targetName.substr(0, room);
        // Never half a UTF-8 character: drop continuation bytes, then their lead.
        while (!targetName.empty() &&
               (static_cast<unsigned char>(targetName.back()) & 0xC0) == 0x80)
            targetName.remove_suffix(1);
        if (!targetName.empty() && static_cast<unsigned char>(targetName.back()) >= 0xC0)
            targetName.remove_suffix(1);
    }
    return std::string(kTemporaryPrefix) + std::string(targetName) + ".";
}

fs::path writeTarget(const fs::path& file) {
    const Destination destination = destinationOf(file);
    return destination.kind == Destination::Kind::Refused ? fs::path() : destination.path;
}

WriteResult writeFileAtomically(const fs::path& file, std::string_view contents) {
    const Destination destination = destinationOf(file);
    switch (destination.kind) {
        case Destination::Kind::Refused:
            return WriteResult{destination.cause};
        case Destination::Kind::Stream:
            return writeStream(destination.path, contents);
        case Destination::Kind::Replace:
            break;
    }
    return replaceFile(destination.path, contents);
}

std::string writeFileOrExplain(const fs::path& file, std::string_view contents) {
    const WriteResult written = writeFileAtomically(file, contents);
    return written ? std::string() : fileProblemText(file, FileAccess::Write, written.cause);
}

std::size_t removeStaleTemporaries(const fs::path& folder, std::string_view targetName) {
    const std::string stem =
        targetName.empty() ? std::string(kTemporaryPrefix) : temporaryNameStem(targetName);
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) return 0;
    std::vector<std::string> candidates;
    while (const dirent* entry = ::readdir(dir)) {
        if (isTemporaryName(entry->d_name, stem)) candidates.emplace_back(entry->d_name);
    }
    ::closedir(dir);
    std::size_t removed = 0;
    for (const std::string& name : candidates) {
        if (removeIfStale(folder / name)) ++removed;
    }
    return removed;
}

ScopedWriteFailure::ScopedWriteFailure(WriteStep step, int error) {
    injected = InjectedFailure{step, error};
}

ScopedWriteFailure::~ScopedWriteFailure() {
    injected.reset();
}

}  // namespace kelmora::platform
