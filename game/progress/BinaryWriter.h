#pragma once
// Builds the bytes of a save file: little-endian int32 and float32, one-byte bools, and
// strings as a 7-bit variable-length byte count followed by their UTF-8 bytes.
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace trilane {

class BinaryWriter {
public:
    BinaryWriter() = default;
    // Writes into buffer from its start, so that a caller who hands the same buffer back each time
    // reuses its capacity instead of allocating.
    explicit BinaryWriter(std::vector<uint8_t> buffer) : m_Bytes(std::move(buffer)) { m_Bytes.clear(); }

    void WriteInt32(int32_t value);
    void WriteFloat(float value);
    void WriteBool(bool value);
    // Malformed UTF-8 is written with U+FFFD in its place, so the reader never refuses our
    // own file.
    void WriteString(std::string_view value);

    const std::vector<uint8_t>& bytes() const { return m_Bytes; }
    std::vector<uint8_t> TakeBytes() { return std::move(m_Bytes); }

private:
    void WriteUInt32(uint32_t value);
    void Write7BitLength(uint32_t length);

    std::vector<uint8_t> m_Bytes;
};

}  // namespace trilane
