#pragma once
// The binary object serializer: records to bytes and back over cereal's portable binary archive.
//
// A record gives itself a versioned member
//     template <class Archive> void serialize(Archive& ar, std::uint32_t const version) { ... }
// and states its current version next to it with CEREAL_CLASS_VERSION(Record, N). A field added in
// version N is read only `if (version >= N)`, so a record saved before it still loads, with the
// field at its default. Use the versioned form from a record's first release: version numbers are
// only written for records whose serialize takes one, so adding it later breaks older saves.
//
// Saved bytes are little-endian on every platform. Include cereal archives only through this
// header: it tightens how the input archive reads list lengths and bools (see below), so that
// damaged bytes are refused instead of loading as other values.
//
// A record that must notice any altered byte ends its layout with `ar(RecordChecksum{})`, from
// the version that adds it on; fields added later go before it.
#include <cereal/archives/portable_binary.hpp>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/serialization/serialization_error.h"

using Bytes = std::vector<std::uint8_t>;

namespace serialization_detail {
/// Throws when a length read from the bytes claims more elements than bytes remain: damaged
/// input must not make the loader allocate gigabytes before it notices. (So each element of a
/// saved list must write at least one byte; lists of field-less records are not supported.)
void CheckElementCount(std::uint64_t count);
/// Throws for a bool byte other than 0 or 1, which no writer produces (and which must never reach
/// a bool: any other value is undefined behaviour).
void CheckBoolByte(std::uint8_t byte);
/// The CRC-32 of the bytes written, or read, so far by the ToBytes or FromBytes call in progress.
std::uint32_t ChecksumOfBytesWritten();
std::uint32_t ChecksumOfBytesRead();
void CheckChecksum(std::uint32_t stored, std::uint32_t computed);
}  // namespace serialization_detail

/// The last field of a record that guards itself against damage: the CRC-32 (see crc32.h) of
/// every byte before it, from the archive's first byte on, stored as a little-endian u32. Loading
/// throws SerializationError when the bytes read do not match it. Portable binary archives only.
struct RecordChecksum {};

namespace cereal {
// Preferred over cereal's own template for size tags on the portable input archive (a plain
// function beats a template), so every string, list and map length is checked as it is read.
inline void CEREAL_SERIALIZE_FUNCTION_NAME(PortableBinaryInputArchive& ar, SizeTag<size_type&>& tag) {
    ar(tag.size);
    serialization_detail::CheckElementCount(tag.size);
}

// Likewise preferred over cereal's arithmetic template: a bool is read as its byte and checked.
inline void CEREAL_LOAD_FUNCTION_NAME(PortableBinaryInputArchive& ar, bool& value) {
    static_assert(sizeof(bool) == 1, "saved bools are one byte");
    std::uint8_t byte = 0;
    ar(byte);
    serialization_detail::CheckBoolByte(byte);
    value = byte == 1;
}

inline void CEREAL_SAVE_FUNCTION_NAME(PortableBinaryOutputArchive& ar, const RecordChecksum&) {
    ar(serialization_detail::ChecksumOfBytesWritten());
}

inline void CEREAL_LOAD_FUNCTION_NAME(PortableBinaryInputArchive& ar, RecordChecksum&) {
    const std::uint32_t computed = serialization_detail::ChecksumOfBytesRead();
    std::uint32_t stored = 0;
    ar(stored);
    serialization_detail::CheckChecksum(stored, computed);
}
}  // namespace cereal

#include <cereal/cereal.hpp>
#include <cereal/types/array.hpp>
#include <cereal/types/map.hpp>
#include <cereal/types/optional.hpp>
#include <cereal/types/string.hpp>
#include <cereal/types/utility.hpp>
#include <cereal/types/vector.hpp>

#include "platform/serialization/base64.h"

namespace serialization_detail {
/// An output stream that appends to a byte vector (unbuffered, so `out` always holds every byte
/// written so far).
class ByteWriter final : public std::streambuf {
public:
    explicit ByteWriter(Bytes& out);
    ~ByteWriter() override;
    ByteWriter(const ByteWriter&) = delete;
    ByteWriter& operator=(const ByteWriter&) = delete;
    const Bytes& written() const { return out_; }

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* s, std::streamsize n) override;

private:
    Bytes& out_;
    ByteWriter* previous_;
};

/// An input stream over a byte span, which also bounds the lengths read through it.
class ByteReader final : public std::streambuf {
public:
    explicit ByteReader(std::span<const std::uint8_t> bytes);
    ~ByteReader() override;
    ByteReader(const ByteReader&) = delete;
    ByteReader& operator=(const ByteReader&) = delete;
    std::size_t remaining() const { return static_cast<std::size_t>(egptr() - gptr()); }
    std::span<const std::uint8_t> consumed() const {
        return {reinterpret_cast<const std::uint8_t*>(eback()), static_cast<std::size_t>(gptr() - eback())};
    }

private:
    ByteReader* previous_;
};

/// Rewraps whatever the archive or the record threw as a SerializationError.
[[noreturn]] void RethrowAsDamaged(std::size_t size);
void CheckHeader(std::span<const std::uint8_t> bytes);
void CheckFullyRead(const ByteReader& reader, std::size_t size);
}  // namespace serialization_detail

/// For a record's serialize while loading: throws SerializationError unless `version` is one that
/// a release of the game wrote, from `oldest` to `current`.
void CheckSavedVersion(std::uint32_t version, std::uint32_t oldest, std::uint32_t current);

/// The bytes of `value`.
template <class T>
Bytes ToBytes(const T& value) {
    Bytes out;
    serialization_detail::ByteWriter writer(out);
    std::ostream stream(&writer);
    {
        cereal::PortableBinaryOutputArchive archive(stream, cereal::PortableBinaryOutputArchive::Options::LittleEndian());
        archive(value);
    }
    return out;
}

/// A value read back from ToBytes output. Throws SerializationError when the bytes are empty, do
/// not start with the little-endian mark, are truncated, longer than the record, or otherwise not
/// a `T` (including whatever the record's own serialize refuses while loading).
template <class T>
T FromBytes(std::span<const std::uint8_t> bytes) {
    serialization_detail::CheckHeader(bytes);
    T value{};
    serialization_detail::ByteReader reader(bytes);
    std::istream stream(&reader);
    try {
        cereal::PortableBinaryInputArchive archive(stream);
        archive(value);
    } catch (...) {
        serialization_detail::RethrowAsDamaged(bytes.size());
    }
    serialization_detail::CheckFullyRead(reader, bytes.size());
    return value;
}

/// The stored-text form of a record: Base64 of its bytes.
template <class T>
std::string ToBase64(const T& value) {
    return Base64::Encode(ToBytes(value));
}

/// Throws SerializationError when the text is not Base64 or its bytes are not a `T`.
template <class T>
T FromBase64(std::string_view text) {
    return FromBytes<T>(Base64::Decode(text));
}
