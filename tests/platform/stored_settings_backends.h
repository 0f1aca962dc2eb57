#pragma once
// What every stored-settings backend must do alike: a suite that each backend's test file
// instantiates with a maker of fresh, empty stores.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/storage/stored_settings.h"
#include "platform/temp_dir.h"

// Instantiated as INSTANTIATE_TEST_SUITE_P(Name, StoredSettingsBackends, testing::Values(maker)).
struct StoredSettingsBackend {
    std::function<std::unique_ptr<IStoredSettings>(const TempDir&)> make;
};

class StoredSettingsBackends : public testing::TestWithParam<StoredSettingsBackend> {
protected:
    TempDir dir;
    std::unique_ptr<IStoredSettings> store = GetParam().make(dir);
};

