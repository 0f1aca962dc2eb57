#include "app/cli/output_paths.h"

#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

#include "app/session/game_level.h"
#include "platform/services/analytics.h"
#include "platform/storage/data_directory.h"
#include "platform/storage/data_directory_lock.h"
#include "platform/storage/sqlite_stored_settings.h"

namespace fs = std::filesystem;

namespace {
// A file as the kernel knows it, or where it would be created when it does not exist yet.
struct FileIdentity {
    std::optional<std::pair<dev_t, ino_t>> inode;
    fs::path where;

    static FileIdentity Of(const fs::path& path) {
        FileIdentity id;
        struct stat st {};
        if (::stat(path.c_str(), &st) == 0) id.inode = std::make_pair(st.st_dev, st.st_ino);
        // Writing follows symbolic links, dangling ones too (the file is made where the last one
        // points), and weakly_canonical stops at the first part that does not exist.
        std::error_code ec;
        fs::path p = fs::weakly_canonical(fs::absolute(path, ec), ec);
        for (int hops = 0; hops < 40 && fs::is_symlink(fs::symlink_status(p, ec)); ++hops) {
            const fs::path target = fs::read_symlink(p, ec);
            if (ec) break;
            p = fs::weakly_canonical(target.is_absolute() ? target : p.parent_path() / target, ec);
        }
        id.where = p.lexically_normal();
        return id;
    }
    bool SameAs(const FileIdentity& other) const {
        if (inode && other.inode) return *inode == *other.inode;
        return !where.empty() && where == other.where;
    }
};

struct OwnFile {
    fs::path path;
    const char* what;
};

void AddDataDirectory(std::vector<OwnFile>& files, const fs::path& dir) {
    const std::string db = (dir / SqliteStoredSettings::kFileName).string();
    files.push_back({db, "the save's database"});
    files.push_back({db + "-wal", "the save's write-ahead log"});
    files.push_back({db + "-shm", "the save's shared-memory index"});
    files.push_back({db + "-journal", "the save's journal"});
    files.push_back({dir / DataDirectoryLock::kFileName, "the data directory's lock"});
    files.push_back({dir / JsonLinesAnalytics::kFileName, "the analytics file"});
}

// The files of the data directory the run uses and of the usual one, which a run with --data-dir
// leaves alone but a stray output could still hit; then what the run reads.
std::vector<OwnFile> OwnFiles(const SessionOptions& options) {
    std::vector<OwnFile> files;
    for (const std::string& dir : {options.dataDir, std::string()}) {
        try {
            AddDataDirectory(files, DataDirectory::Resolve(dir));
        } catch (const std::exception&) {
            // No home directory to find it in: then there is no such data directory to hit either.
        }
    }
    files.push_back({options.levelPath.empty() ? DefaultLevelPath() : fs::path(options.levelPath), "the level file"});
    if (!options.inputPath.empty()) files.push_back({options.inputPath, "the input script"});
    return files;
}

// `output` names the output as the message gives it ("--report r.json").
bool CheckOne(const std::string& output, const fs::path& path, const std::vector<OwnFile>& files, std::string& error) {
    const FileIdentity id = FileIdentity::Of(path);
    for (const OwnFile& file : files) {
        if (!id.SameAs(FileIdentity::Of(file.path))) continue;
        error = output + " is " + file.what + " (" + file.path.string() + "): writing there would destroy it; give another file";
        return false;
    }
    return true;
}
}  // namespace

bool CheckOutputPaths(const SessionOptions& options, const std::string& screenshotPath, bool printsReport, std::string& error) {
    std::vector<OwnFile> files = OwnFiles(options);
    // A shell's `> DATA/settings.db` has emptied the file already; printing into it would leave it no database at all.
    if (printsReport && !CheckOne("the standard output", "/dev/stdout", files, error)) return false;
    if (!options.reportPath.empty() && !CheckOne("--report " + options.reportPath, options.reportPath, files, error)) return false;
    if (!options.reportPath.empty()) files.push_back({options.reportPath, "the report"});
    if (!options.recordPath.empty() && !CheckOne("--record " + options.recordPath, options.recordPath, files, error)) return false;
    if (!options.recordPath.empty()) files.push_back({options.recordPath, "the recording"});
    if (!screenshotPath.empty() && !CheckOne("--screenshot " + screenshotPath, screenshotPath, files, error)) return false;
    return true;
}
