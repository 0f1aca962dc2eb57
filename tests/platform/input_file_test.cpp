// Files handed to the game from outside: only regular files, only up to their cap, and never a
// wait on a pipe.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "platform/resources/input_file.h"
#include "temp_dir.h"

namespace {
std::string ReasonFor(const std::filesystem::path& file, std::size_t cap) {
    try {
        ReadInputFile(file, cap, "a level");
    } catch (const InputFileError& e) {
        return e.what();
    }
    return "(read)";
}
}  // namespace

TEST(InputFile, ReadsRegularFilesUpToTheirCap) {
    TempDir dir;
    std::ofstream(dir / "ten.json", std::ios::binary) << "0123456789";
    EXPECT_EQ(ReadInputFile(dir / "ten.json", 10, "a level"), "0123456789");
    std::ofstream(dir / "empty.json", std::ios::binary);
    EXPECT_EQ(ReadInputFile(dir / "empty.json", 10, "a level"), "");
}

TEST(InputFile, RefusesWhatIsNotAReadableRegularFileWithinTheCap) {
    TempDir dir;
    std::ofstream(dir / "ten.json", std::ios::binary) << "0123456789";
    ASSERT_EQ(mkfifo((dir / "pipe").c_str(), 0600), 0);
    // As large as it claims, without the bytes: the size alone refuses it.
    { std::ofstream(dir / "huge.json", std::ios::binary); }
    std::filesystem::resize_file(dir / "huge.json", 17u << 20);

    struct Case {
        std::filesystem::path file;
        std::size_t cap;
        const char* reason;
    };
    const Case cases[] = {
        {dir / "ten.json", 9, "it is larger than 9 bytes, the most a level may be"},
        {dir / "huge.json", 16u << 20, "it is larger than 16 MB, the most a level may be"},
        {"/dev/zero", 16u << 20, "it is not a regular file (a level must be one, not a device, pipe or socket)"},
        {dir / "pipe", 1024, "it is not a regular file (a level must be one, not a device, pipe or socket)"},  // no writer: no wait
        {dir.path(), 1024, "it is a directory"},
        {dir / "missing.json", 1024, "No such file or directory"},
    };
    for (const Case& c : cases) {
#ifdef __EMSCRIPTEN__
        // The browser build's tests run on node's file system, which shows a pipe as an empty file;
        // a browser has no pipes to hand the game.
        if (c.file == dir / "pipe") continue;
#endif
        EXPECT_EQ(ReasonFor(c.file, c.cap), c.reason) << c.file;
    }
}
