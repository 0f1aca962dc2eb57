#include "platform/serialization/binary_serializer.h"

#include <cstdio>
#include <exception>
#include <new>
#include <stdexcept>

#include "platform/serialization/crc32.h"

namespace serialization_detail {
namespace {
// The reader of the FromBytes call in progress; lengths read by the archive are checked against it.
thread_local ByteReader* t_reader = nullptr;
// The writer of the ToBytes call in progress, whose bytes so far a checksum covers.
thread_local ByteWriter* t_writer = nullptr;

std::string Damaged(std::size_t size, const std::string& why) {
    return "SERIALIZATION: damaged record (" + std::to_string(size) + " bytes): " + why;
}
}  // namespace

ByteWriter::ByteWriter(Bytes& out) : out_(out), previous_(t_writer) { t_writer = this; }

ByteWriter::~ByteWriter() { t_writer = previous_; }

ByteWriter::int_type ByteWriter::overflow(int_type c) {
    if (!traits_type::eq_int_type(c, traits_type::eof())) out_.push_back(static_cast<std::uint8_t>(c));
    return traits_type::not_eof(c);
}

std::streamsize ByteWriter::xsputn(const char* s, std::streamsize n) {
    out_.insert(out_.end(), reinterpret_cast<const std::uint8_t*>(s), reinterpret_cast<const std::uint8_t*>(s) + n);
    return n;
}

ByteReader::ByteReader(std::span<const std::uint8_t> bytes) : previous_(t_reader) {
    // The get area points straight into the caller's bytes; nothing writes through it.
    char* begin = const_cast<char*>(reinterpret_cast<const char*>(bytes.data()));
    setg(begin, begin, begin + bytes.size());
    t_reader = this;
}

ByteReader::~ByteReader() { t_reader = previous_; }

void CheckElementCount(std::uint64_t count) {
    if (t_reader && count > t_reader->remaining())
        throw SerializationError("a length of " + std::to_string(count) + " with only " +
                                 std::to_string(t_reader->remaining()) + " bytes left");
}

void CheckBoolByte(std::uint8_t byte) {
    if (byte > 1) throw SerializationError("a bool byte of " + std::to_string(byte));
}

std::uint32_t ChecksumOfBytesWritten() {
    if (!t_writer) throw std::logic_error("a record checksum is written only through ToBytes");
    return Crc32(t_writer->written());
}

std::uint32_t ChecksumOfBytesRead() {
    if (!t_reader) throw std::logic_error("a record checksum is read only through FromBytes");
    return Crc32(t_reader->consumed());
}

void CheckChecksum(std::uint32_t stored, std::uint32_t computed) {
    if (stored == computed) return;
    char text[80];
    std::snprintf(text, sizeof text, "checksum %08x does not match the bytes before it (%08x)", static_cast<unsigned>(stored),
                  static_cast<unsigned>(computed));
    throw SerializationError(text);
}

void CheckHeader(std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) throw SerializationError(Damaged(0, "no bytes"));
    // The archive's first byte is its byte-order flag. The game writes little-endian (1) only; a 0
    // would have the archive swap every number, so it is damage, not a record.
    if (bytes[0] != 1) throw SerializationError(Damaged(bytes.size(), "unknown header byte " + std::to_string(bytes[0])));
}

void CheckFullyRead(const ByteReader& reader, std::size_t size) {
    if (reader.remaining() != 0)
        throw SerializationError(Damaged(size, std::to_string(reader.remaining()) + " bytes left over after the record"));
}

void RethrowAsDamaged(std::size_t size) {
    try {
        throw;
    } catch (const std::bad_alloc&) {
        throw SerializationError(Damaged(size, "a length too large to hold"));
    } catch (const std::exception& e) {
        throw SerializationError(Damaged(size, e.what()));
    }
}
}  // namespace serialization_detail

void CheckSavedVersion(std::uint32_t version, std::uint32_t oldest, std::uint32_t current) {
    if (version < oldest || version > current)
        throw SerializationError("record version " + std::to_string(version) + " is not one this game reads (" +
                                 std::to_string(oldest) + " to " + std::to_string(current) + ")");
}
