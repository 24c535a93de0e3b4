/*
 * Reads a whole file into a string after checking, on the open descriptor, that it is a regular
 * file within a size limit, and reports the outcome as a FileRead status with a cause text. The
 * checks use the descriptor that open returned, so the file fstat describes is the file that is
 * then read. The limit is checked twice: once on the size fstat reports, and again as bytes
 * arrive.
 */
#include "platform/read_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

#include "platform/file_descriptor.h"
#include "platform/file_problem.h"

namespace kelmora::platform {
namespace {

FileRead failed(std::string cause, FileRead::Status status = FileRead::Status::Failed) {
    FileRead result;
    result.status = status;
    result.cause = std::move(cause);
    return result;
}

std::string tooLargeCause(std::size_t maxBytes) {
    return "文件太大，超过 " + megabytesText(maxBytes);
}

}  // namespace

// Whole megabytes are written as megabytes and any other size as a count of bytes: 16777216 gives
// "16 MB", and 1000000 gives the number followed by the word for bytes.
std::string megabytesText(std::size_t bytes) {
    constexpr std::size_t kMegabyte = 1024 * 1024;
    if (bytes % kMegabyte == 0) return std::to_string(bytes / kMegabyte) + " MB";
    return std::to_string(bytes) + " 字节";
}

FileRead readRegularFile(const std::filesystem::path& file, std::size_t maxBytes) {
    // Without O_NONBLOCK, opening a pipe waits for a writer that may never come.
    const FileDescriptor in(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (in.get() < 0) {
        // Only ENOENT counts as Missing; any other open error becomes Failed with its cause.
        if (errno == ENOENT) return FileRead{FileRead::Status::Missing, {}, {}};
        return failed(fileErrorCause(errno, FileAccess::Read));
    }
    struct stat info {};
    if (::fstat(in.get(), &info) != 0) return failed(fileErrorCause(errno, FileAccess::Read));
    if (S_ISDIR(info.st_mode)) return failed(fileErrorCause(EISDIR, FileAccess::Read));
    // Anything else that is not a regular file, such as a pipe or a device, is refused here;
    // O_NONBLOCK kept the open from waiting on it.
    if (!S_ISREG(info.st_mode)) return failed(kNotARegularFile);
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
        return failed(tooLargeCause(maxBytes), FileRead::Status::TooLarge);
    }

    FileRead result;
    // The reserve uses the size fstat reported, but the loop still reads to end of file, so a file
    // whose size has changed is measured by the check below.
    result.text.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(in.get(), buffer, sizeof buffer);
        if (n > 0) {
            // The file may grow while it is read.
            if (result.text.size() + static_cast<std::size_t>(n) > maxBytes) {
                return failed(tooLargeCause(maxBytes), FileRead::Status::TooLarge);
            }
            result.text.append(buffer, static_cast<std::size_t>(n));
        } else if (n == 0) {
            // A read of zero bytes is end of file; the text read so far is the result, and its
            // status is Ok by default.
            return result;
        } else if (errno != EINTR) {
            // EINTR repeats the read; any other error discards what was read.
            return failed(fileErrorCause(errno, FileAccess::Read));
        }
    }
}

}  // namespace kelmora::platform
