// Reading a whole file the program was pointed at (the settings store, a
// playlist) without trusting what is there: a pipe or a device is refused
// without waiting on it, a folder or a link loop is named as such, and a file
// above a stated size is refused before it is read.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace kelmora::platform {

struct FileRead {
    enum class Status { Ok, Missing, Failed, TooLarge };
    Status status = Status::Ok;
    std::string text;   ///< the contents, when Ok
    std::string cause;  ///< why not, in Chinese (see file_problem.h), when Failed or TooLarge
};

/// Reads file when it is a regular file (or a link to one) of at most maxBytes.
/// Missing when nothing is there (a dangling link included).
FileRead readRegularFile(const std::filesystem::path& file, std::size_t maxBytes);

/// "16 MB" and the like, for the messages of a size limit.
std::string megabytesText(std::size_t bytes);

}  // namespace kelmora::platform
