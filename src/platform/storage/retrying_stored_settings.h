#pragma once
// Stored settings that never hold the game up on a medium that cannot take writes right now (a
// read-only file, one another program holds, a full disk) and never lose track of what was
// written meanwhile.
//
// Every call goes on to the backend. A write the backend refuses because of its medium (a
// StoredSettingsError with unwritable()) waits in a queue instead, one entry per key with its
// newest value, and reads answer from the queue first, so the game reads back what it wrote.
// While anything waits, later writes join the queue without trying the backend: the order of
// writes holds, nothing older can land after something newer, and a busy file costs one short wait
// per try, not one per write. Tick() writes the queue out, in one Apply (all of it or none, so the
// stored keys never get out of step with each other), once a retry interval of the caller's clock
// has passed since the last failure; Flush() does so at once.
//
// A Save() the backend refuses because of its medium (the SQLite store whose file was deleted and
// cannot be made anew) waits the same way, after the queue, so that what the backend holds is not
// taken for saved.
//
// A write the backend refuses for the value's own sake (a key it cannot hold) still throws.
#include <cstddef>
#include <string>

#include "platform/storage/stored_settings.h"
#include "platform/storage/stored_settings_batch.h"

class RetryingStoredSettings final : public IStoredSettings {
public:
    /// Seconds between tries while writes wait.
    static constexpr double kRetrySeconds = 1.0;

    /// `backend` is not owned and must outlive this store.
    explicit RetryingStoredSettings(IStoredSettings& backend) : backend_(backend) {}

    int GetInt(std::string_view key, int defaultValue) const override;
    void SetInt(std::string_view key, int value) override;
    std::string GetString(std::string_view key, std::string_view defaultValue) const override;
    void SetString(std::string_view key, std::string_view value) override;
    std::optional<StoredRaw> GetRaw(std::string_view key) const override;
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    /// Writes out what waits, then asks the backend to save; a Save the backend refuses for its
    /// medium waits and is tried again like a write.
    void Save() override;
    /// On to the backend in one Apply, or into the queue (all of it) when the medium refuses.
    void Apply(const StoredSettingsBatch& batch) override;

    /// Moves the clock on to `now` (seconds, never going back) and, when writes wait and the retry
    /// interval has passed since the last failure, tries to write them out.
    void Tick(double now);
    /// Tries to write out what waits, now. True when nothing waits any more.
    bool Flush();

    /// True while everything written has reached the backend.
    bool saving() const { return queue_.empty() && !saveWaits_; }
    /// Why writes wait, in the player's words ("the save file is read-only"); empty while saving().
    const std::string& unwritable() const { return unwritable_; }
    /// The backend's own message of the last failure; empty while saving().
    const std::string& error() const { return error_; }
    /// Keys whose newest writes wait.
    std::size_t waiting() const { return queue_.entries().size(); }

private:
    template <class F>
    bool Try(F&& write);

    IStoredSettings& backend_;
    StoredSettingsBatch queue_;
    bool saveWaits_ = false;  // a Save waits, to run after the queue
    double now_ = 0;
    double nextTry_ = 0;
    std::string unwritable_;
    std::string error_;
};
