/*
 * Opens the save in member order: the directory comes first, since the lock and both files need
 * its path.
 */
#include "app/session/native_save.h"

#include "platform/storage/data_directory.h"

NativeSave::NativeSave(const std::string& dir)
    : directory(DataDirectory::Open(dir)),
      lock(directory),
      store(directory / SqliteStoredSettings::kFileName, SqliteStoredSettings::Options{.exclusive = true}),
      analytics(directory / JsonLinesAnalytics::kFileName) {}
