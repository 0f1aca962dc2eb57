#pragma once
// Writing a file that someone asked the game for (a report, a screenshot): the whole content or,
// where the write fails part-way (a full disk, a file size limit), a clear error and no cut-short
// file left behind that could pass for a whole one.
#include <filesystem>
#include <stdexcept>
#include <string_view>

/// The file could not be written whole. The message is the reason alone, for the caller to put
/// after the file's name: "No space left on device", "Permission denied", "it is a pipe that no
/// one reads".
class OutputFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Writes `bytes` to `file`, creating it or replacing what it held, and checks every write and the
/// close. Throws OutputFileError. On a failure a regular file is emptied, and removed when `file`
/// names it itself rather than through a link; a device or pipe is left as it is. Opening never
/// waits on a pipe that has no reader.
void WriteOutputFile(const std::filesystem::path& file, std::string_view bytes);
