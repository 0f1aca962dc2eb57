#pragma once
// Reading a file that someone hands the game (a level, an input script): only a regular file, and
// only up to a size, so that a device (/dev/zero), a pipe that never ends or a huge file cannot
// stall the game or take all its memory.
#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>

/// The file could not be read. The message is the reason alone, for the caller to put after the
/// file's name: "No such file or directory", "it is a directory", "it is not a regular file (a
/// level must be one, not a device, pipe or socket)", "it is larger than 16 MB, the most a level
/// may be".
class InputFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The whole content of the regular file `file`, which must hold at most `maxBytes` bytes;
/// `what` names such a file in the errors ("a level"). Throws InputFileError. Opening never waits
/// on a pipe that has no writer.
std::string ReadInputFile(const std::filesystem::path& file, std::size_t maxBytes, const char* what);
