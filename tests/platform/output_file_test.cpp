// Files the game writes on request (a report, a screenshot): written whole or refused with the
// reason, never left cut short, and never a wait on a pipe that no one reads.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/resources/output_file.h"
#include "temp_dir.h"

namespace {
std::string ReasonFor(const std::filesystem::path& file, std::string_view bytes) {
    try {
        WriteOutputFile(file, bytes);
    } catch (const OutputFileError& e) {
        return e.what();
    }
    return "(written)";
}

std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Writes `bytes` to `file` in a child process that may write files of at most `limit` bytes, as a
// nearly full disk would let it: the child's exit status is 0 when the write was refused.
int RefusedUnderALimit(const std::filesystem::path& file, const std::string& bytes, rlim_t limit) {
    const pid_t child = fork();
    if (child == 0) {
        signal(SIGXFSZ, SIG_IGN);  // past the limit a write fails instead of ending the process
        const rlimit r{limit, limit};
        setrlimit(RLIMIT_FSIZE, &r);
        _exit(ReasonFor(file, bytes) == "File too large" ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
}  // namespace

TEST(OutputFile, WritesTheWholeContentInPlaceOfWhatWasThere) {
    TempDir dir;
    std::ofstream(dir / "report.json", std::ios::binary) << "an older and much longer report";
    WriteOutputFile(dir / "report.json", "{}\n");
    EXPECT_EQ(Read(dir / "report.json"), "{}\n");
    WriteOutputFile(dir / "new.json", "");
    EXPECT_TRUE(std::filesystem::exists(dir / "new.json"));
}

TEST(OutputFile, RefusesWhatCannotBeWrittenAndSaysWhy) {
    TempDir dir;
    ASSERT_EQ(mkfifo((dir / "pipe").c_str(), 0600), 0);
    const std::string picture(200000, 'x');
    struct Case {
        std::filesystem::path file;
        const char* reason;
    };
    const Case cases[] = {
        {"/dev/full", "No space left on device"},
        {dir / "pipe", "it is a pipe that no one reads"},  // refused at once, not waited on
        {dir.path(), "Is a directory"},
        {dir / "missing" / "shot.png", "No such file or directory"},
    };
    for (const Case& c : cases) EXPECT_EQ(ReasonFor(c.file, picture), c.reason) << c.file;
    EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
}

// A write that stops part-way leaves no file that could pass for the whole one: the file goes, or,
// reached through a symbolic link, is emptied and the link kept.
TEST(OutputFile, AWriteCutShortLeavesNoPartOfTheFile) {
    TempDir dir;
    const std::string picture(100000, 'x');
    EXPECT_EQ(RefusedUnderALimit(dir / "shot.png", picture, 4096), 0);
    EXPECT_FALSE(std::filesystem::exists(dir / "shot.png"));

    std::ofstream(dir / "old.png", std::ios::binary) << "yesterday's picture";
    EXPECT_EQ(RefusedUnderALimit(dir / "old.png", picture, 4096), 0);
    EXPECT_FALSE(std::filesystem::exists(dir / "old.png"));

    std::ofstream(dir / "target.png", std::ios::binary) << "yesterday's picture";
    std::filesystem::create_symlink(dir / "target.png", dir / "link.png");
    EXPECT_EQ(RefusedUnderALimit(dir / "link.png", picture, 4096), 0);
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.png"));
    EXPECT_EQ(std::filesystem::file_size(dir / "target.png"), 0u);

    // Within the limit the same write goes through.
    EXPECT_EQ(RefusedUnderALimit(dir / "small.png", "a small picture", 4096), 1);
    EXPECT_EQ(Read(dir / "small.png"), "a small picture");
}
