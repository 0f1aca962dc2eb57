#pragma once
#include <string_view>

#include "platform/serialization/binary_serializer.h"
#include "platform/storage/stored_settings.h"

namespace Tolvar {

/// Keeps a record in stored settings as Base64 text of its binary serialization.
struct SaveExtension {
    template <class T>
    static void Save(const T& value, std::string_view key) {
        StoredSettings::SetString(key, ToBase64(value));
    }

    /// `defaultValue` when the key is absent. Text that does not decode to a T throws
    /// SerializationError; callers that must not lose data decide what to do with it.
    template <class T>
    static T Load(std::string_view key, T defaultValue) {
        if (!StoredSettings::HasKey(key)) return defaultValue;
        return FromBase64<T>(StoredSettings::GetString(key));
    }

    /// Load for records that must not be lost: stored text that does not decode is copied to
    /// `damagedKey` (replacing an older copy there) and reported as an error that names `what`,
    /// both keys and `outcome`; then, as for an absent key, a new T is returned. The text under
    /// `key` stays as it is until the next Save.
    template <class T>
    static T LoadKeepingDamaged(std::string_view key, std::string_view damagedKey, std::string_view what,
                                std::string_view outcome) {
        try {
            return Load<T>(key, T{});
        } catch (const SerializationError& e) {
            KeepDamaged(key, damagedKey, e.what(), what, outcome);
            return T{};
        }
    }

private:
    static void KeepDamaged(std::string_view key, std::string_view damagedKey, std::string_view reason, std::string_view what,
                            std::string_view outcome);
};

}  // namespace Tolvar
