// A small tmpfs for one test, so that a full disk or a read-only folder is
// real rather than pretended. It is mounted in a mount namespace of the test
// process's own, so nothing stays mounted when the process ends, however it
// ends. Where mounting is not allowed (not root, no namespaces) the test
// skips: CI runs as root.
#pragma once

#include <sched.h>
#include <sys/mount.h>

#include <filesystem>
#include <string>

namespace kelmora::testing {

class SmallTmpfs {
  public:
    SmallTmpfs() = default;
    SmallTmpfs(const SmallTmpfs&) = delete;
    SmallTmpfs& operator=(const SmallTmpfs&) = delete;
    ~SmallTmpfs() {
        if (!dir_.empty()) ::umount2(dir_.c_str(), MNT_DETACH);
    }

    /// Mounts a tmpfs of bytes at dir (made when missing); false when not allowed.
    bool mount(const std::filesystem::path& dir, std::size_t bytes) {
        static const bool privateMounts =
            ::unshare(CLONE_NEWNS) == 0 &&
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
        if (!privateMounts) return false;
        std::filesystem::create_directories(dir);
        const std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
        if (::mount("tmpfs", dir.c_str(), "tmpfs", 0, options.c_str()) != 0) return false;
        dir_ = dir;
        return true;
    }

    /// From now on every write there fails with EROFS.
    bool makeReadOnly() {
        return ::mount(nullptr, dir_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }

  private:
    std::filesystem::path dir_;
};

}  // namespace kelmora::testing
