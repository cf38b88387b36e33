/*
 * Decodes integers, floats, bools, strings and counts from a byte span, moving one shared position
 * forward. Fixed-size reads pass through Need, which checks the bytes left before any are touched.
 * Failures go through Fail, whose flag makes later reads return zero values.
 */
#include "game/progress/BinaryReader.h"

#include <string_view>

#include "platform/core/Bits.h"
#include "platform/core/Utf8.h"

namespace trilane {

void BinaryReader::Fail(size_t offset, std::string what) {
    // Later failures are only consequences of the first, so they must not overwrite its message
    // and offset.
    if (m_Failed) return;
    m_Failed = true;
    m_Error = std::move(what);
    m_ErrorOffset = offset;
}

bool BinaryReader::Need(size_t count) {
    if (m_Failed) return false;
    if (remaining() < count) {
        Fail(m_Position, "the file ends early");
        return false;
    }
    return true;
}

uint32_t BinaryReader::ReadUInt32() {
    if (!Need(4)) return 0;
    uint32_t value = 0;
    // Lowest byte first, whatever the machine's own byte order: bytes 2C 01 00 00 give 0x12C,
    // which is 300.
    for (int i = 0; i < 4; ++i) value |= static_cast<uint32_t>(m_Bytes[m_Position + i]) << (8 * i);
    m_Position += 4;
    return value;
}

int32_t BinaryReader::ReadInt32() { return static_cast<int32_t>(ReadUInt32()); }

float BinaryReader::ReadFloat() { return FloatFromBits(ReadUInt32()); }

bool BinaryReader::ReadBool() {
    if (!Need(1)) return false;
    return m_Bytes[m_Position++] != 0;
}

bool BinaryReader::Read7BitLength(uint32_t& length) {
    const size_t start = m_Position;
    length = 0;
    // At most five groups of 7 bits; the fifth may only carry the top 4 bits of 32.
    for (int group = 0; group < 5; ++group) {
        if (!Need(1)) return false;
        const uint8_t b = m_Bytes[m_Position++];
        // A fifth byte with its continuation bit set is also above 0x0F, so this refuses a sixth
        // group too.
        if (group == 4 && b > 0x0F) break;
        // Low groups come first: bytes AC 02 give 0x2C + (2 << 7) = 44 + 256 = 300.
        length |= static_cast<uint32_t>(b & 0x7F) << (7 * group);
        if ((b & 0x80) == 0) return true;
    }
    Fail(start, "malformed string length");
    return false;
}

std::string_view BinaryReader::ReadStringBytes() {
    const size_t start = m_Position;
    uint32_t length = 0;
    if (!Read7BitLength(length)) return {};
    if (length > remaining()) {
        Fail(start, "string length " + std::to_string(length) + " is larger than the " + std::to_string(remaining()) +
                        " bytes left");
        return {};
    }
    // The view points into the caller's buffer and is valid only while that buffer lives;
    // ReadString makes the copy.
    std::string_view text(reinterpret_cast<const char*>(m_Bytes.data() + m_Position), length);
    if (!Utf8::IsValid(text)) {
        Fail(start, "string is not valid UTF-8");
        return {};
    }
    m_Position += length;
    return text;
}

std::string BinaryReader::ReadString() { return std::string(ReadStringBytes()); }

void BinaryReader::SkipString() { ReadStringBytes(); }

int32_t BinaryReader::ReadCount(size_t minItemSize) {
    const size_t start = m_Position;
    const int32_t count = ReadInt32();
    if (m_Failed) return 0;
    if (count < 0) {
        Fail(start, "negative count " + std::to_string(count));
        return 0;
    }
    // Multiplied in 64 bits so that a huge count cannot wrap in 32 and pass. With 100 bytes left,
    // 30 items of 4 bytes need 120 and fail, while 25 just fit.
    if (static_cast<uint64_t>(count) * minItemSize > remaining()) {
        Fail(start, "count " + std::to_string(count) + " is larger than the " + std::to_string(remaining()) +
                        " bytes left could hold");
        return 0;
    }
    return count;
}

}  // namespace trilane
