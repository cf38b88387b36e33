// Fuzz target: any bytes as a content package. They are decoded as they come; then, with the
// header's size and checksum made right so that changes inside the file reach the entries, every
// entry is loaded with the game's types through trilane-pack's content check, which loads them
// as the game does.
#include <cstdint>
#include <string>
#include <vector>

#include "game/GameTypes.h"
#include "platform/assets/PackageFile.h"
#include "platform/core/Debug.h"
#include "tools/trilane-pack/ContentCheck.h"

namespace {

constexpr size_t k_HeaderSize = 24;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Every rejected input logs its reasons; written out they would slow the fuzzer down.
    trilane::Debug::SetEcho(false);
    trilane::RegisterGameTypes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using trilane::PackageFile;
    std::vector<uint8_t> bytes(data, data + size);
    std::vector<PackageFile::Entry> entries;
    std::string error;
    PackageFile::Decode(bytes, entries, error);
    if (bytes.size() < k_HeaderSize) return 0;
    PackageFile::Seal(bytes);
    if (!PackageFile::Decode(bytes, entries, error)) return 0;
    trilane::pack::ContentCheck::CheckEntries(std::move(entries), "fuzz");
    return 0;
}
