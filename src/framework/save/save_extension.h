#pragma once
#include <optional>
#include <string_view>

#include "framework/save/stored_record.h"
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
    /// SerializationError; callers that must not lose data use LoadKeepingDamaged.
    template <class T>
    static T Load(std::string_view key, T defaultValue) {
        if (!StoredSettings::HasKey(key)) return defaultValue;
        return FromBase64<T>(StoredSettings::GetString(key));
    }

    /// Load for records that must not be lost: a new T when nothing is stored, and also when the
    /// stored text does not decode, which is then kept aside (see stored_record.h).
    template <class T>
    static T LoadKeepingDamaged(const StoredRecord& record) {
        return LoadStoredRecord<T>(record, [](std::string_view text) { return FromBase64<T>(text); });
    }

    /// The record as stored now, read without a word or a write: a new T when nothing is stored,
    /// nullopt when the stored text does not decode.
    template <class T>
    static std::optional<T> Peek(const StoredRecord& record) {
        return PeekStoredRecord<T>(record, [](std::string_view text) { return FromBase64<T>(text); });
    }
};

}  // namespace Tolvar
