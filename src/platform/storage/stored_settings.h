#pragma once
// Stored settings: the engine's small persistent key-value store of ints and strings.
//
// Game code reaches the store through the static facade `StoredSettings`, which speaks to the
// current world's store (see services.h): an in-memory one of its own unless the shell gives it
// the SQLite one.
//
// A key holds one kind of value: setting an int replaces a string under the same key and the
// other way round. Reading a key as the wrong kind gives the default, as a missing key does;
// GetRaw reads what a key holds whatever its kind, so that a value no reader can take can still
// be kept aside as it is.
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

/// A store could not be opened, read or written. The message names the file and the reason.
class StoredSettingsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    /// A write the medium could not take right now (read-only, held by another program, full):
    /// `unwritable` says why in a few words a player understands ("the save file is read-only").
    StoredSettingsError(const std::string& message, std::string unwritable)
        : std::runtime_error(message), unwritable_(std::move(unwritable)) {}

    /// Why the medium refused the write, for the player; empty when the error is of another kind
    /// (a key or value the store cannot hold, a failed read), which trying again would not mend.
    const std::string& unwritable() const { return unwritable_; }

private:
    std::string unwritable_;
};

/// What a key holds, whatever its kind (IStoredSettings::GetRaw).
struct StoredRaw {
    /// The bytes, as the store keeps them: a text's (or whatever else lies where a text goes, such
    /// as a blob put there by another program) as they are, an int's in decimal.
    std::string content;
    /// True when the key holds a text, exactly what GetString gives back; false for an int, or a
    /// value of no kind the game writes.
    bool text = false;

    bool operator==(const StoredRaw&) const = default;
};

class StoredSettingsBatch;

/// One backend of the store. Writes take effect at once; Save() asks for anything buffered to
/// reach its medium.
class IStoredSettings {
public:
    virtual ~IStoredSettings() = default;
    virtual int GetInt(std::string_view key, int defaultValue) const = 0;
    virtual void SetInt(std::string_view key, int value) = 0;
    virtual std::string GetString(std::string_view key, std::string_view defaultValue) const = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    /// What `key` holds, whatever its kind; nullopt when it holds nothing (HasKey is false).
    virtual std::optional<StoredRaw> GetRaw(std::string_view key) const = 0;
    virtual bool HasKey(std::string_view key) const = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;
    virtual void Save() = 0;
    /// Applies every write of `batch` at once: a backend whose medium outlives the process takes
    /// all of them or none, so that a kill in between never leaves half of it. Throws as the single
    /// writes do (then nothing of the batch has landed, where the backend can promise that). This
    /// default makes the single writes one after another, which is all at once for a store that
    /// dies with the process.
    virtual void Apply(const StoredSettingsBatch& batch);
};

/// The facade game code calls.
class StoredSettings {
public:
    /// While one is open (they nest), the current world's writes are held back and its reads see
    /// them; when the outermost one closes, they go to the store in one Apply. World::Step opens
    /// one around every frame (see there for why). A batch the store refuses for a value's own
    /// sake is written one value at a time instead, so that only that value is lost, with an error
    /// in the log, as a single write would be.
    class Transaction {
    public:
        Transaction();
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
    };

    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(std::string_view key, int value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetString(std::string_view key, std::string_view value);
    static std::optional<StoredRaw> GetRaw(std::string_view key);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    static void Save();
};
