#include "platform/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>

#include "platform/file_descriptor.h"

namespace kelmora::platform {
namespace fs = std::filesystem;
namespace {

thread_local std::optional<WriteStep> failingStep;

bool fails(WriteStep step) {
    return failingStep == step;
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

}  // namespace

fs::path writeTarget(const fs::path& file) {
    struct stat link {};
    if (::lstat(file.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return file;
    std::error_code ec;
    fs::path target = fs::weakly_canonical(file, ec);
    return ec ? fs::path() : target;
}

bool writeFileAtomically(const fs::path& file, std::string_view contents) {
    const fs::path target = writeTarget(file);
    if (target.empty()) return false;
    const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    std::string temp = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
    FileDescriptor out(fails(WriteStep::CreateTemporary) ? -1 : ::mkostemp(temp.data(), O_CLOEXEC));
    if (out.get() < 0) return false;
    struct stat old {};
    const mode_t mode = ::stat(target.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
    const bool written = ::fchmod(out.get(), mode) == 0 && writeAll(out.get(), contents) &&
                         ::fsync(out.get()) == 0 && ::close(out.release()) == 0;
    if (!written || fails(WriteStep::Rename) || ::rename(temp.c_str(), target.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    // The rename itself reaches the disk with the folder.
    FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0) ::fsync(dir.get());
    return true;
}

ScopedWriteFailure::ScopedWriteFailure(WriteStep step) {
    failingStep = step;
}

ScopedWriteFailure::~ScopedWriteFailure() {
    failingStep.reset();
}

}  // namespace kelmora::platform
