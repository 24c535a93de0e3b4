/*
 * Turns the errno value of a failed file call into a short Chinese cause, and builds the user's
 * message from a path and such a cause. Callers take a cause from fileErrorCause (or use
 * kNotARegularFile) and hand it to fileProblemText.
 */
#include "platform/file_problem.h"

#include <cerrno>
#include <cstring>

namespace kelmora::platform {

// Several errno values share one cause (EACCES with EPERM, ENOSPC with EDQUOT, EMFILE with
// ENFILE). Only ENOENT and the permission errors depend on access.
std::string fileErrorCause(int error, FileAccess access) {
    switch (error) {
        case ENOENT:
            // A write creates the file, so only its folder can be missing.
            return access == FileAccess::Read ? "文件不存在" : "文件夹不存在";
        case ENOTDIR:
            return "路径中有一段不是文件夹";
        case EACCES:
        case EPERM:
            return access == FileAccess::Read ? "没有读取权限" : "没有写入权限";
        case EROFS:
            return "文件系统是只读的";
        case ENOSPC:
        case EDQUOT:
            return "磁盘已满";
        case EISDIR:
            return "这是一个文件夹";
        case ELOOP:
            return "符号链接形成了循环";
        case ENAMETOOLONG:
            return "文件名太长";
        case ENXIO:
            return "没有程序在读取这个管道";
        case EFBIG:
            return "文件太大";
        case EIO:
            return "读写设备出错";
        case EMFILE:
        case ENFILE:
            return "打开的文件太多";
        default:
            // A cause nobody expects: the system's own words, after a Chinese label.
            return "系统错误 " + std::to_string(error) + "：" + std::strerror(error);
    }
}

std::string fileProblemText(const std::filesystem::path& file, FileAccess access,
                            const std::string& cause) {
    // Example: a failed read of "a.txt" with ENOENT gives "无法读取文件：a.txt（文件不存在）".
    return std::string(access == FileAccess::Read ? "无法读取文件：" : "无法写入文件：") +
           file.string() + "（" + cause + "）";
}

}  // namespace kelmora::platform
