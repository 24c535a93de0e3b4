// An open POSIX file descriptor that closes itself.
#pragma once

#include <unistd.h>

#include <utility>

namespace kelmora::platform {

class FileDescriptor {
  public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }
    /// Hands the descriptor over, e.g. to close it and check the result.
    int release() { return std::exchange(fd_, -1); }
    /// Closes now.
    void reset() {
        if (fd_ >= 0) ::close(std::exchange(fd_, -1));
    }

  private:
    int fd_;
};

}  // namespace kelmora::platform
