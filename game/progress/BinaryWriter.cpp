/*
 * Appends each value to one growing byte vector, with integers and float bits sharing a single
 * little-endian path.
 */
#include "game/progress/BinaryWriter.h"

#include <string>

#include "platform/core/Bits.h"
#include "platform/core/Utf8.h"

namespace trilane {

void BinaryWriter::WriteUInt32(uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) m_Bytes.push_back(static_cast<uint8_t>(value >> shift));
}

void BinaryWriter::WriteInt32(int32_t value) { WriteUInt32(static_cast<uint32_t>(value)); }

void BinaryWriter::WriteFloat(float value) { WriteUInt32(FloatBits(value)); }

void BinaryWriter::WriteBool(bool value) { m_Bytes.push_back(value ? 1 : 0); }

void BinaryWriter::Write7BitLength(uint32_t length) {
    while (length >= 0x80) {
        // The high bit says that more bytes follow: 300 is written as AC, then 02. A length below
        // 128 takes one byte.
        m_Bytes.push_back(static_cast<uint8_t>(length | 0x80));
        length >>= 7;
    }
    m_Bytes.push_back(static_cast<uint8_t>(length));
}

void BinaryWriter::WriteString(std::string_view value) {
    // Declared outside the branch because value may view it until the bytes are inserted.
    std::string repaired;
    if (!Utf8::IsValid(value)) {
        repaired = Utf8::Repaired(value);
        value = repaired;
    }
    // The length is taken after the repair, which can change the byte count.
    Write7BitLength(static_cast<uint32_t>(value.size()));
    m_Bytes.insert(m_Bytes.end(), value.begin(), value.end());
}

}  // namespace trilane
