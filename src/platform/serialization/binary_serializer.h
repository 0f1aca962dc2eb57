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
// header: it tightens how the input archive reads list lengths (see below).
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
}  // namespace serialization_detail

namespace cereal {
// Preferred over cereal's own template for size tags on the portable input archive (a plain
// function beats a template), so every string, list and map length is checked as it is read.
inline void CEREAL_SERIALIZE_FUNCTION_NAME(PortableBinaryInputArchive& ar, SizeTag<size_type&>& tag) {
    ar(tag.size);
    serialization_detail::CheckElementCount(tag.size);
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
/// An output stream that appends to a byte vector.
class ByteWriter final : public std::streambuf {
public:
    explicit ByteWriter(Bytes& out) : out_(out) {}

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* s, std::streamsize n) override;

private:
    Bytes& out_;
};

/// An input stream over a byte span, which also bounds the lengths read through it.
class ByteReader final : public std::streambuf {
public:
    explicit ByteReader(std::span<const std::uint8_t> bytes);
    ~ByteReader() override;
    ByteReader(const ByteReader&) = delete;
    ByteReader& operator=(const ByteReader&) = delete;
    std::size_t remaining() const { return static_cast<std::size_t>(egptr() - gptr()); }

private:
    ByteReader* previous_;
};

/// Rewraps whatever the archive or the record threw as a SerializationError.
[[noreturn]] void RethrowAsDamaged(std::size_t size);
void CheckHeader(std::span<const std::uint8_t> bytes);
void CheckFullyRead(const ByteReader& reader, std::size_t size);
}  // namespace serialization_detail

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

/// A value read back from ToBytes output. Throws SerializationError when the bytes are empty,
/// truncated, longer than the record, or otherwise not a `T`.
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
