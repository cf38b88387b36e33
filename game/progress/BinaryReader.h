#pragma once
// Reads the encodings of BinaryWriter from a byte buffer, checking every read against the bytes
// that are left. The first failure is kept (what went wrong, at which byte offset); after it
// every read returns a zero value and changes nothing, so a parser can read a whole record and
// check failed() once. Nothing is allocated from a length or count before it has been checked
// against the bytes left.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace trilane {

class BinaryReader {
public:
    explicit BinaryReader(std::span<const uint8_t> bytes) : m_Bytes(bytes) {}

    int32_t ReadInt32();
    float ReadFloat();
    // Any non-zero byte reads as true.
    bool ReadBool();
    // Fails on a malformed length, a length beyond the end, or bytes that are not UTF-8.
    std::string ReadString();
    // Reads past a string with the same checks as ReadString, keeping nothing.
    void SkipString();
    // A count of items that each take at least minItemSize bytes; fails when it is negative or
    // larger than the bytes left could hold.
    int32_t ReadCount(size_t minItemSize);

    bool failed() const { return m_Failed; }
    // What the first failure was and the offset of the read that failed.
    const std::string& error() const { return m_Error; }
    size_t errorOffset() const { return m_ErrorOffset; }

    size_t position() const { return m_Position; }
    size_t remaining() const { return m_Bytes.size() - m_Position; }

private:
    bool Need(size_t count);
    void Fail(size_t offset, std::string what);
    uint32_t ReadUInt32();
    bool Read7BitLength(uint32_t& length);
    // The next string's bytes, checked, inside the buffer; empty after a failure.
    std::string_view ReadStringBytes();

    std::span<const uint8_t> m_Bytes;
    size_t m_Position = 0;
    bool m_Failed = false;
    std::string m_Error;
    size_t m_ErrorOffset = 0;
};

}  // namespace trilane
