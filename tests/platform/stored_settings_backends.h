#pragma once
// What every stored-settings backend must do alike: suites that each backend's test file
// instantiates with its makers.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/storage/stored_settings.h"
#include "platform/temp_dir.h"

/// Failures show the raw content as text.
inline void PrintTo(const StoredRaw& raw, std::ostream* os) {
    *os << (raw.text ? "text " : "not text ") << testing::PrintToString(raw.content);
}

// Instantiated as INSTANTIATE_TEST_SUITE_P(Name, StoredSettingsBackends, testing::Values(backend)),
// and for a backend that keeps its data, PersistentStoredSettings too.
struct StoredSettingsBackend {
    /// A fresh, empty store, keeping its data in `dir` if it keeps any there.
    std::function<std::unique_ptr<IStoredSettings>(const TempDir& dir)> make;
    /// The store `make` made, opened again (persistent backends).
    std::function<std::unique_ptr<IStoredSettings>(const TempDir& dir)> reopen = {};
};

class StoredSettingsBackends : public testing::TestWithParam<StoredSettingsBackend> {
protected:
    TempDir dir;
    std::unique_ptr<IStoredSettings> store = GetParam().make(dir);
};

/// Backends that keep what is written: it is there when the store is opened again.
class PersistentStoredSettings : public StoredSettingsBackends {};

