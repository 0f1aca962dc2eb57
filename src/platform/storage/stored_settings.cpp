#include "platform/storage/stored_settings.h"

#include "platform/storage/memory_stored_settings.h"

namespace {
IStoredSettings* g_installed = nullptr;

IStoredSettings& BuiltIn() {
    static MemoryStoredSettings store;
    return store;
}
}  // namespace

IStoredSettings& StoredSettings::Current() { return g_installed ? *g_installed : BuiltIn(); }

IStoredSettings* StoredSettings::Install(IStoredSettings* store) {
    IStoredSettings* previous = g_installed;
    g_installed = store;
    return previous;
}
