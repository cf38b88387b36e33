#pragma once
// The save file, save.bin: 24 records, little-endian, strings as a 7-bit length and UTF-8.
//
//   #  record                 encoding                           from version
//   1  version                int32 (we always write 10)         1
//   2  coins                  int32                              1
//   3  consumable count N     int32                              1
//   4  N consumables          type int32, count int32            1
//   5  character count N      int32                              1
//   6  N character names      string                             1
//   7  usedCharacter          int32                              1
//   8  accessory count N      int32                              1
//   9  N accessory names      string ("Character:Accessory")     1
//  10  theme count N          int32                              1
//  11  N theme names          string                             1
//  12  usedTheme              int32                              1
//  13  premium                int32                              2
//  14  high-score count N     int32                              3
//  15  N high scores          name string, score int32           3
//  16  mission count N        int32                              4
//  17  N missions             type int32, progress float32,      4
//                             max float32, reward int32
//  18  previousName           string                             7
//  19  licenceAccepted        bool (one byte)                    8
//  20  masterVolume           float32                            9
//  21  musicVolume            float32                            9
//  22  masterSFXVolume        float32                            9
//  23  ftueLevel              int32                              10
//  24  rank                   int32                              10
//
// A record is read only when the file's version is at least its own. Reading stops after
// record 24; older saves were written in place, so bytes after it are leftovers and ignored.
// Files older than version 6 are not read past the version.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "game/progress/SaveContents.h"

namespace trilane {

class PlayerData;

class SaveFormat {
public:
    static constexpr int32_t k_Version = 10;
    static constexpr int32_t k_OldestReadVersion = 6;
    static constexpr int k_RecordCount = 24;
    // A save is a few kB; a file larger than this is not read at all.
    static constexpr uint64_t k_MaxFileSize = uint64_t{4} << 20;

    // Why a file could not be read: the record, the byte offset of the read that failed, and
    // what was wrong there.
    struct Error {
        int record = 0;
        std::string recordName;
        size_t offset = 0;
        std::string reason;
        // "record 6 (character names) at byte 17: the file ends early"
        std::string Describe() const;
    };

    struct Result {
        bool ok = false;
        SaveContents contents;  // complete only when ok
        Error error;            // set when not ok
    };

    // Reads a whole file's bytes. Pure: no file access, no logging. A file that ends early, a
    // count that is negative or larger than the bytes left could hold, or a string that is not
    // valid UTF-8 makes the result not ok.
    //
    // A readable file is kept within the player data's limits rather than refused, so that the
    // rest of the player's progress survives: a list longer than its PlayerData::k_Max... limit
    // keeps its first entries (the others are read past, so memory stays bounded by the limits
    // whatever the file holds), and values out of range are brought into it (balances, rank and
    // mission rewards below 0 become 0, an index outside its list 0, a power-up count below 1
    // drops the entry). Each change is one sentence in contents.adjustments; missions of
    // unknown types are left out and listed in contents.droppedMissionTypes.
    static Result Parse(std::span<const uint8_t> bytes);

    // The version-10 bytes of the player's record.
    static std::vector<uint8_t> Encode(const PlayerData& data);
    // The same into out, replacing what it held; reuses its capacity.
    static void Encode(const PlayerData& data, std::vector<uint8_t>& out);

    // "character names" for 6; "" outside 1..24.
    static const char* RecordName(int record);
};

}  // namespace trilane
