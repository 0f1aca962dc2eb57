#pragma once
// Where a native run (the desktop window or the headless shell) keeps its save: the stored
// settings' SQLite database in the data directory and the analytics file beside it. The browser
// keeps its save in the browser's storage instead.
#include <filesystem>
#include <string>

#include "app/session/game_session.h"
#include "platform/services/analytics.h"
#include "platform/storage/data_directory_lock.h"
#include "platform/storage/sqlite_stored_settings.h"

struct NativeSave {
    /// Opens the data directory `dir` (empty: the usual one), creating it as needed, locks it for
    /// this run and opens the files in it. Throws std::exception naming what could not be opened;
    /// DataDirectoryInUse when another game runs on the directory, or on the save file reached
    /// from it by a link (then nothing else is opened).
    explicit NativeSave(const std::string& dir);

    std::filesystem::path directory;
    // Taken before the files are opened and let go after they are closed.
    DataDirectoryLock lock;
    // Locks the database file itself too, for links from other directories.
    SqliteStoredSettings store;
    JsonLinesAnalytics analytics;

    /// The store and the analytics file, with no haptics device.
    ShellBackends Backends() { return {&store, &analytics, nullptr}; }
};
