#pragma once
// Runs a program with an argument vector (no shell) and collects its exit status and output.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

struct ProcessResult {
    int status = -1;  // exit status, or -1 when it did not exit normally
    std::string output;  // stdout and stderr together
};

/// Starts a program with stdout and stderr going to `outputFile`, and returns at once: its pid, or
/// -1 when it could not start. `unset` names variables removed from the child's environment; `set`
/// adds NAME=VALUE entries.
inline pid_t StartProcess(const std::vector<std::string>& argv, const std::string& outputFile,
                          const std::vector<std::string>& unset = {}, const std::vector<std::string>& set = {}) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        std::string entry = *e;
        bool drop = false;
        for (const std::string& name : unset) drop |= entry.rfind(name + "=", 0) == 0;
        for (const std::string& kv : set) drop |= entry.rfind(kv.substr(0, kv.find('=') + 1), 0) == 0;
        if (!drop) env.push_back(entry);
    }
    for (const std::string& kv : set) env.push_back(kv);
    std::vector<char*> envp, args;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<std::string> copy = argv;
    for (std::string& a : copy) args.push_back(a.data());
    args.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

/// Runs a program to its end (see StartProcess) and collects its exit status and output.
inline ProcessResult RunProcess(const std::vector<std::string>& argv, const std::string& outputFile,
                                const std::vector<std::string>& unset = {}, const std::vector<std::string>& set = {}) {
    ProcessResult r;
    const pid_t pid = StartProcess(argv, outputFile, unset, set);
    if (pid < 0) return r;
    int status = 0;
    waitpid(pid, &status, 0);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(outputFile);
    std::stringstream ss;
    ss << in.rdbuf();
    r.output = ss.str();
    return r;
}

/// True when `name` is an executable found on PATH.
inline bool OnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    if (!path) return false;
    std::stringstream ss(path);
    for (std::string dir; std::getline(ss, dir, ':');)
        if (!dir.empty() && access((dir + "/" + name).c_str(), X_OK) == 0) return true;
    return false;
}

/// Whether this runs in CI (the CI variable is set), where setup has installed every tool.
inline bool InCi() {
    const char* ci = std::getenv("CI");
    return ci && *ci && std::string(ci) != "0" && std::string(ci) != "false";
}

/// Skips the test when the program `tool` is not on PATH; in CI, where setup installs it, that
/// fails the test instead, so a broken setup cannot pass as a green run.
/// Runs what follows on an X server of its own: `{kInXvfb, "-s", "-screen 0 WxHxD", command...}`,
/// as xvfb-run takes them, without its race for a free display when tests run side by side.
inline const std::string kInXvfb = std::string(TIDEPAWS_SOURCE_DIR) + "/tests/app/in_xvfb.sh";

#define REQUIRE_TOOL(tool)                                                                   \
    do {                                                                                     \
        if (!OnPath(tool)) {                                                                 \
            if (InCi()) FAIL() << (tool) << " is not installed, and CI must run this test";  \
            GTEST_SKIP() << (tool) << " is not installed";                                   \
        }                                                                                    \
    } while (0)

/// A fresh directory under the temporary folder.
inline std::string MakeTempDir() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/tidepaws-app-XXXXXX";
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    const char* made = mkdtemp(buf.data());
    return made ? std::string(made) : std::string();
}
