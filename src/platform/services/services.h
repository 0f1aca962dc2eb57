#pragma once
// The backends one game speaks to. Every world holds a Services record; the facades game code
// calls (StoredSettings, Haptics, Analytics, WebBrowser, Audio) reach the current world's.
//
// A bare world works as it is: each backend starts at a default of the world's own (an in-memory
// store, haptics that count pulses, analytics kept in memory, a browser that refuses with a
// warning, sound that counts what is played). A shell or a test points any of them at its own backend before the game runs:
//
//   world.services().storedSettings = &sqliteStore;     // not owned: it must outlive the world
//   world.services().analytics = &recordingAnalytics;
//
// The pointers are never null: point one back at its default (world.services().defaults.…) to
// undo a change.
#include "platform/audio/counting_audio.h"
#include "platform/services/analytics.h"
#include "platform/services/haptics.h"
#include "platform/services/web_browser.h"
#include "platform/storage/memory_stored_settings.h"
#include "platform/storage/stored_settings_batch.h"

struct Services {
    Services() = default;
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    struct Defaults {
        MemoryStoredSettings storedSettings;
        MemoryHaptics haptics;
        MemoryAnalytics analytics;
        RefusingWebBrowser webBrowser;
        CountingAudio audio;
    };
    /// The world's own backends, in use until a pointer below names another.
    Defaults defaults;

    IStoredSettings* storedSettings = &defaults.storedSettings;
    IHaptics* haptics = &defaults.haptics;
    IAnalytics* analytics = &defaults.analytics;
    IWebBrowser* webBrowser = &defaults.webBrowser;
    IAudio* audio = &defaults.audio;

    /// What the game has written while a StoredSettings::Transaction is open, not yet in the store.
    PendingStoredSettings pendingStoredSettings;
};
