/*
 * Writes and reads the package container: a 24-byte header, a table of entry records, then each
 * entry's JSON text followed by its blob. Encode lays the file out with zero placeholders, patches
 * the offsets in as the regions are appended, and leaves size and checksum to Seal. Decode checks
 * the file as a whole before it looks at records, then walks the table with a Cursor and checks
 * each record's ranges, JSON and name order. On failure it returns false with error set and out
 * empty.
 */
#include "platform/assets/PackageFile.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace trilane {
namespace {

// Magic at 0, version at 4, entry count at 8, checksum at 12, file size at 16 (8 bytes).
constexpr size_t k_HeaderSize = 24;
// An entry's record with empty name and type: two lengths and four offsets or sizes.
constexpr size_t k_MinRecordSize = 4 + 4 + 4 * 8;
constexpr size_t k_CrcOffset = 12;
constexpr char k_Magic[4] = {'T', 'L', 'P', 'K'};

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void PutU64(std::vector<uint8_t>& out, uint64_t v) {
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void SetU32(std::vector<uint8_t>& out, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) out[at + i] = static_cast<uint8_t>(v >> (8 * i));
}
void SetU64(std::vector<uint8_t>& out, size_t at, uint64_t v) {
    for (int i = 0; i < 8; ++i) out[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// Bounds-checked reader over the file; every read fails once the data runs out.
class Cursor {
public:
    // The start must not lie beyond the end: reads work out the bytes left as size - m_At, which
    // would wrap. The bytes are held by reference and must outlive the cursor.
    Cursor(const std::vector<uint8_t>& b, size_t at) : m_Bytes(b), m_At(at) {}
    bool U32(uint32_t& v) { return Int(v, 4); }
    bool U64(uint64_t& v) { return Int(v, 8); }
    bool Text(std::string& s) {
        uint32_t n = 0;
        if (!U32(n) || n > m_Bytes.size() - m_At) return false;
        s.assign(reinterpret_cast<const char*>(m_Bytes.data() + m_At), n);
        m_At += n;
        return true;
    }

private:
    template <class T>
    bool Int(T& v, size_t n) {
        if (m_Bytes.size() - m_At < n) return false;
        v = 0;
        for (size_t i = 0; i < n; ++i) v |= static_cast<T>(m_Bytes[m_At + i]) << (8 * i);
        m_At += n;
        return true;
    }
    const std::vector<uint8_t>& m_Bytes;
    size_t m_At;
};

// The checksum field counts as four zero bytes, whatever it holds, so Seal and Decode compute the
// same value before and after it is filled in.
uint32_t FileCrc(const std::vector<uint8_t>& bytes) {
    const uint8_t zero[4] = {0, 0, 0, 0};
    uint32_t crc = PackageFile::Crc32(bytes.data(), k_CrcOffset);
    crc = PackageFile::Crc32(zero, 4, crc);
    return PackageFile::Crc32(bytes.data() + k_CrcOffset + 4, bytes.size() - k_CrcOffset - 4, crc);
}

// Written as a subtraction because offset + size could wrap: offset 10 with size 2^64 - 5 would
// add up to 5.
bool InRange(uint64_t offset, uint64_t size, size_t total) { return offset <= total && size <= total - offset; }

// The deepest nesting of arrays and objects in JSON text, brackets inside strings aside.
size_t JsonDepth(const char* text, size_t size) {
    size_t depth = 0, deepest = 0;
    bool inString = false;
    for (size_t i = 0; i < size; ++i) {
        const char c = text[i];
        if (inString) {
            // Skips the escaped character, so the quote in \" does not end the string.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return deepest;
}

}  // namespace

// Passing one piece's result as crc continues the sum over the next piece, because the opening
// inversion undoes the closing one; FileCrc relies on this.
uint32_t PackageFile::Crc32(const uint8_t* data, size_t size, uint32_t crc) {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            // Entry 128 shows the steps: seven shifts bring it to 1, and the eighth, finding the
            // low bit set, yields 0xEDB88320.
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    crc = ~crc;
    for (size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

std::vector<uint8_t> PackageFile::Encode(std::vector<Entry> entries) {
    // Decode insists on strictly rising names, so this order is part of the format.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
    std::vector<std::string> texts;
    texts.reserve(entries.size());
    // Made after the sort so that texts[i] belongs to entries[i].
    for (const Entry& e : entries) texts.push_back(e.data.dump());

    std::vector<uint8_t> out(k_Magic, k_Magic + 4);
    PutU32(out, k_Version);
    PutU32(out, static_cast<uint32_t>(entries.size()));
    PutU32(out, 0);
    PutU64(out, 0);
    std::vector<size_t> slots;  // where each record's four offsets/sizes go
    for (const Entry& e : entries) {
        PutU32(out, static_cast<uint32_t>(e.name.size()));
        out.insert(out.end(), e.name.begin(), e.name.end());
        PutU32(out, static_cast<uint32_t>(e.type.size()));
        out.insert(out.end(), e.type.begin(), e.type.end());
        slots.push_back(out.size());
        for (int i = 0; i < 4; ++i) PutU64(out, 0);
    }
    for (size_t i = 0; i < entries.size(); ++i) {
        // out.size() is read just before each append, so it is the offset at which that region
        // begins. A slot holds JSON offset, JSON size, blob offset and blob size, 8 bytes each.
        SetU64(out, slots[i], out.size());
        SetU64(out, slots[i] + 8, texts[i].size());
        out.insert(out.end(), texts[i].begin(), texts[i].end());
        SetU64(out, slots[i] + 16, out.size());
        SetU64(out, slots[i] + 24, entries[i].blob.size());
        out.insert(out.end(), entries[i].blob.begin(), entries[i].blob.end());
    }
    Seal(out);
    return out;
}

void PackageFile::Seal(std::vector<uint8_t>& bytes) {
    // The size goes in first because the checksum covers it.
    SetU64(bytes, 16, bytes.size());
    SetU32(bytes, k_CrcOffset, FileCrc(bytes));
}

bool PackageFile::Decode(const std::vector<uint8_t>& bytes, std::vector<Entry>& out, std::string& error) {
    out.clear();
    if (bytes.size() < k_HeaderSize) {
        error = bytes.empty() ? "empty file" : "truncated: " + std::to_string(bytes.size()) + " bytes, no header";
        return false;
    }
    if (std::memcmp(bytes.data(), k_Magic, 4) != 0) {
        error = "not a package (bad magic)";
        return false;
    }
    Cursor header(bytes, 4);
    uint32_t version = 0, count = 0, crc = 0;
    uint64_t size = 0;
    // These reads cannot fail, as the length check above guarantees all 24 header bytes.
    header.U32(version);
    header.U32(count);
    header.U32(crc);
    header.U64(size);
    if (size != bytes.size()) {
        error = (size > bytes.size() ? "truncated: " : "wrong size: ") + std::to_string(bytes.size()) + " of " +
                std::to_string(size) + " bytes";
        return false;
    }
    if (FileCrc(bytes) != crc) {
        error = "checksum mismatch (damaged file)";
        return false;
    }
    if (version != k_Version) {
        error = "format version " + std::to_string(version) + ", expected " + std::to_string(k_Version);
        return false;
    }
    // A record takes at least 40 bytes, so a 104-byte file can hold at most (104 - 24) / 40 = 2
    // entries.
    if (count > (bytes.size() - k_HeaderSize) / k_MinRecordSize) {
        error = "entry count " + std::to_string(count) + " is more than the file could hold";
        return false;
    }
    Cursor table(bytes, k_HeaderSize);
    uint64_t regionsEnd = 0;  // where the previous entry's regions end: each region is read once
    for (uint32_t i = 0; i < count; ++i) {
        Entry e;
        uint64_t dataAt = 0, dataSize = 0, blobAt = 0, blobSize = 0;
        // InRange comes before the sum dataAt + dataSize, which therefore cannot wrap. Regions
        // must follow one another in table order without overlap, as Encode lays them out.
        if (!table.Text(e.name) || !table.Text(e.type) || !table.U64(dataAt) || !table.U64(dataSize) ||
            !table.U64(blobAt) || !table.U64(blobSize) || !InRange(dataAt, dataSize, bytes.size()) ||
            !InRange(blobAt, blobSize, bytes.size()) || dataAt < regionsEnd || blobAt < dataAt + dataSize) {
            error = "entry table damaged at entry " + std::to_string(i);
            out.clear();
            return false;
        }
        regionsEnd = blobAt + blobSize;
        const char* text = reinterpret_cast<const char*>(bytes.data() + dataAt);
        // Measured on the raw text, so an entry nested too deep is refused before the parser
        // builds anything from it.
        if (JsonDepth(text, dataSize) > k_MaxJsonDepth) {
            error = "entry '" + e.name + "' nests its JSON deeper than " + std::to_string(k_MaxJsonDepth) + " levels";
            out.clear();
            return false;
        }
        // The last argument turns exceptions off; a syntax error gives a discarded value instead.
        e.data = nlohmann::json::parse(text, text + dataSize, nullptr, false);
        if (e.data.is_discarded()) {
            error = "entry '" + e.name + "' holds malformed JSON";
            out.clear();
            return false;
        }
        e.blob.assign(bytes.begin() + static_cast<std::ptrdiff_t>(blobAt),
                      bytes.begin() + static_cast<std::ptrdiff_t>(blobAt + blobSize));
        // Comparing with the last entry is enough: names "a", "b", "b" stop at the third.
        if (!out.empty() && !(out.back().name < e.name)) {
            error = "entry table out of order or duplicated at '" + e.name + "'";
            out.clear();
            return false;
        }
        out.push_back(std::move(e));
    }
    return true;
}

}  // namespace trilane
