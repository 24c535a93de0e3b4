// Why a file could not be read or written, in the words a user reads in a
// message: every file message of the program names the file and one of these
// causes, never a library's English text.
#pragma once

#include <filesystem>
#include <string>

namespace kelmora::platform {

enum class FileAccess { Read, Write };

/// The cause of a failed system call on a file, from its errno value: "文件夹不存在",
/// "没有写入权限", "文件系统是只读的", "磁盘已满", "这是一个文件夹" …
std::string fileErrorCause(int error, FileAccess access);

/// The cause for a path that exists but is not a regular file (a device,
/// a pipe, a socket).
inline constexpr const char* kNotARegularFile = "不是普通文件";

/// "无法读取文件：<path>（<cause>）" or "无法写入文件：<path>（<cause>）".
std::string fileProblemText(const std::filesystem::path& file, FileAccess access,
                            const std::string& cause);

}  // namespace kelmora::platform
