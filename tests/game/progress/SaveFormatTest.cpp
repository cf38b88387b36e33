/*
 * Checks SaveFormat in both directions: Parse turns bytes into SaveContents, Apply moves those
 * into a PlayerData, and Encode turns a PlayerData back into bytes. Fixtures pin the layout of the
 * file, while records built in memory and sent through Encode and Parse show how odd values are
 * treated. Two outcomes are kept apart throughout: damage makes the result not ok and names a
 * record and offset, whereas a value or list beyond its limits is corrected, noted in adjustments
 * and leaves the result ok.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "game/progress/BinaryWriter.h"
#include "game/progress/PlayerData.h"
#include "game/progress/SaveFixture.h"
#include "game/progress/SaveFormat.h"

namespace trilane::test {
namespace {

using CT = ConsumableType;
using MT = MissionBase::MissionType;

SaveFormat::Result ParseFixture(const std::string& name) { return SaveFormat::Parse(HexFixture(name)); }

// What a fresh PlayerData holds after applying the fixture.
std::unique_ptr<PlayerData> Loaded(const std::string& name) {
    // The check is an EXPECT because ASSERT_TRUE only compiles in functions returning void; after
    // a failed parse the contents are still applied as they stand. Apply takes them by move, so
    // result.contents is not to be read after it.
    auto result = ParseFixture(name);
    EXPECT_TRUE(result.ok) << result.error.Describe();
    auto data = std::make_unique<PlayerData>();
    data->Apply(std::move(result.contents));
    return data;
}

TEST(SaveFormatTest, Version10FileReadsEveryRecord) {
    auto d = Loaded("v10_full.hex");
    EXPECT_EQ(d->coins, 1234);
    EXPECT_EQ(d->consumables, (std::map<CT, int32_t>{{CT::COIN_MAG, 3}, {CT::EXTRALIFE, 1}}));
    EXPECT_EQ(d->characters, (std::vector<std::string>{"White Cat", "Rubbish Raccoon"}));
    EXPECT_EQ(d->usedCharacter, 1);
    EXPECT_EQ(d->usedAccessory, -1);  // not in the file
    EXPECT_EQ(d->characterAccessories, (std::vector<std::string>{"White Cat:Party Hat"}));
    EXPECT_EQ(d->themes, (std::vector<std::string>{"Day", "NightTime"}));
    EXPECT_EQ(d->usedTheme, 1);
    EXPECT_EQ(d->premium, 56);
    ASSERT_EQ(d->highscores.size(), 2u);
    // The two escaped bytes are one accented letter in UTF-8, so this name has three letters but
    // four bytes.
    EXPECT_EQ(d->highscores[0].name, "Zo\xC3\xAB");
    EXPECT_EQ(d->highscores[0].score, 900);
    EXPECT_EQ(d->highscores[1].name, "Bo");
    EXPECT_EQ(d->highscores[1].score, 450);
    ASSERT_EQ(d->missions.size(), 2u);
    EXPECT_EQ(d->missions[0]->GetMissionType(), MT::SINGLE_RUN);
    // Exact comparison of floats works here because 345.5 and the other values in the file have
    // exact binary forms.
    EXPECT_EQ(d->missions[0]->progress, 345.5f);
    EXPECT_EQ(d->missions[0]->max, 500.0f);
    EXPECT_EQ(d->missions[0]->reward, 1);
    EXPECT_EQ(d->missions[1]->GetMissionType(), MT::PICKUP);
    EXPECT_EQ(d->missions[1]->progress, 100.0f);
    EXPECT_EQ(d->missions[1]->max, 2000.0f);
    EXPECT_EQ(d->missions[1]->reward, 2);
    EXPECT_EQ(d->previousName, "Zo\xC3\xAB");
    EXPECT_TRUE(d->licenceAccepted);
    EXPECT_EQ(d->masterVolume, -10.0f);
    EXPECT_EQ(d->musicVolume, -20.0f);
    EXPECT_EQ(d->masterSFXVolume, 0.0f);
    EXPECT_EQ(d->ftueLevel, 2);
    EXPECT_EQ(d->rank, 3);
}

// The hand-written files are exactly what our writer produces for the same record, so the
// writer's encoding (lengths, order, little-endian floats) is checked byte by byte.
TEST(SaveFormatTest, WriterReproducesHandWrittenFilesByteForByte) {
    for (const char* name : {"v10_full.hex", "long_name.hex"}) {
        SCOPED_TRACE(name);
        // This only holds for a file of the current version with nothing after its last record:
        // Encode writes version 10 whatever was loaded, so v7.hex would come back longer and
        // different.
        EXPECT_EQ(SaveFormat::Encode(*Loaded(name)), HexFixture(name));
    }
}

TEST(SaveFormatTest, TwoHundredByteNameHasATwoByteLength) {
    auto d = Loaded("long_name.hex");
    EXPECT_EQ(d->previousName.size(), 200u);
    EXPECT_EQ(d->previousName.substr(0, 4), "\xC3\xA9\xC3\xA9");
    EXPECT_TRUE(d->licenceAccepted);  // the record after the name is found where it should be
    const auto bytes = SaveFormat::Encode(*d);
    // The length is stored seven bits at a time, lowest first, with the top bit set when more
    // follow. For 200 the low seven bits are 72 (0x48), which with the top bit gives 0xC8, and the
    // remaining 200 >> 7 = 1 gives 0x01. The name starts at byte 44 because, with all lists empty,
    // eleven 4-byte integers come before it.
    EXPECT_EQ(bytes[44], 0xC8);
    EXPECT_EQ(bytes[45], 0x01);
}

TEST(SaveFormatTest, Version7FileLeavesLaterRecordsAbsent) {
    auto result = ParseFixture("v7.hex");
    ASSERT_TRUE(result.ok) << result.error.Describe();
    const SaveContents& c = result.contents;
    EXPECT_EQ(c.version, 7);
    EXPECT_EQ(c.previousName, "Al");
    // Records the file's version lacks stay empty optionals and not zeros, so that Apply can leave
    // the player's present values alone.
    EXPECT_FALSE(c.licenceAccepted.has_value());
    EXPECT_FALSE(c.masterVolume.has_value());
    EXPECT_FALSE(c.ftueLevel.has_value());
    EXPECT_FALSE(c.rank.has_value());
    ASSERT_EQ(c.missions.size(), 1u);
    EXPECT_EQ(c.missions[0]->GetMissionType(), MT::MULTIPLIER);
}

TEST(SaveFormatTest, BytesAfterRecord24AreIgnored) {
    // Loaded also expects the parse to succeed, so leftover bytes do not count as damage.
    auto d = Loaded("v10_trailing.hex");
    EXPECT_EQ(d->coins, 5);
    EXPECT_EQ(d->premium, 7);
    EXPECT_EQ(d->previousName, "Jo");
    EXPECT_EQ(d->masterSFXVolume, -3.0f);
    EXPECT_EQ(d->ftueLevel, 1);
    EXPECT_EQ(d->rank, 4);
}

TEST(SaveFormatTest, UnknownMissionTypesAreReadPastAndDropped) {
    auto result = ParseFixture("unknown_mission.hex");
    ASSERT_TRUE(result.ok) << result.error.Describe();
    const SaveContents& c = result.contents;
    // An unknown type is not a parse failure. Its number is noted in file order, and its other
    // fields still have to be consumed to reach the next entry.
    EXPECT_EQ(c.droppedMissionTypes, (std::vector<int32_t>{9, -1}));
    ASSERT_EQ(c.missions.size(), 1u);
    EXPECT_EQ(c.missions[0]->GetMissionType(), MT::SLIDING);
    EXPECT_EQ(c.missions[0]->progress, 12.5f);
    EXPECT_EQ(c.missions[0]->max, 30.0f);
    EXPECT_EQ(c.missions[0]->reward, 2);
    EXPECT_EQ(c.previousName, "Jo");  // the records after the missions are in step
}

TEST(SaveFormatTest, FilesOlderThanVersion6AreNotReadPastTheVersion) {
    auto result = ParseFixture("v5.hex");
    // An old version is not damage either: the result is ok, and discarded is what tells the
    // caller that nothing beyond the version was taken from the file.
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(result.contents.version, 5);
    EXPECT_TRUE(result.contents.discarded);
}

// One broken fixture and the error it must give. Records are numbered from 1, and offset counts
// bytes from the start of the file to the item that failed, not to the byte where reading stopped.
struct DamageCase {
    const char* fixture;
    int record;
    size_t offset;
    const char* reason;
};

TEST(SaveFormatTest, DamagedFilesNameTheRecordAndOffset) {
    // In huge_count.hex the version, the coins and an empty power-up count take 3 x 4 = 12 bytes,
    // so the character count sits at byte 12. The bytes left are counted after the failing length
    // or count itself. Checking a count against them before reading entries keeps a false count
    // from driving a huge allocation.
    const DamageCase cases[] = {
        {"truncated.hex", 6, 42, "string length 15 is larger than the 7 bytes left"},
        {"huge_count.hex", 5, 12, "count 2147483647 is larger than the 12 bytes left could hold"},
        {"negative_count.hex", 10, 24, "negative count -1"},
        {"bad_utf8.hex", 9, 24, "string is not valid UTF-8"},
        {"bad_length.hex", 11, 28, "malformed string length"},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.fixture);
        auto result = ParseFixture(c.fixture);
        ASSERT_FALSE(result.ok);
        EXPECT_EQ(result.error.record, c.record);
        EXPECT_EQ(result.error.recordName, SaveFormat::RecordName(c.record));
        EXPECT_EQ(result.error.offset, c.offset);
        EXPECT_EQ(result.error.reason, c.reason);
    }
    EXPECT_EQ(ParseFixture("truncated.hex").error.Describe(),
              "record 6 (character names) at byte 42: string length 15 is larger than the 7 bytes left");
}

// A version-10 file needs all 24 records, so every cut of the full file is damaged, in the
// record that holds the cut.
TEST(SaveFormatTest, EveryCutOfAFullFileIsDamaged) {
    const auto full = HexFixture("v10_full.hex");
    int lastRecord = 1;
    // The loop stops one byte short of the whole file, which is the only length that parses.
    for (size_t n = 0; n < full.size(); ++n) {
        auto result = SaveFormat::Parse(std::span(full.data(), n));
        ASSERT_FALSE(result.ok) << n;
        // As the cut moves forward, the failing record may stay the same or move on, but never go
        // back.
        EXPECT_GE(result.error.record, lastRecord) << n;
        // The failing item starts at or before the cut; with n = 0 the offset can only be 0.
        EXPECT_LE(result.error.offset, n) << n;
        lastRecord = result.error.record;
    }
    // With a single byte missing, the failure must be in the last record.
    EXPECT_EQ(lastRecord, 24);
}

TEST(SaveFormatTest, MalformedTextIsRepairedOnWriteSoTheFileStaysReadable) {
    PlayerData d;
    // The literal is split before "B" because a hex escape takes in every hex digit that follows,
    // and \xAFB would be read as one escape.
    d.previousName =
        "A\xC0\xAF"
        "B\xE2\x82";
    // Parse treats invalid UTF-8 as damage, as bad_utf8.hex shows, so a name written unrepaired
    // would make the whole save unreadable.
    auto result = SaveFormat::Parse(SaveFormat::Encode(d));
    ASSERT_TRUE(result.ok) << result.error.Describe();
    // Each bad sequence becomes one U+FFFD: the overlong form's two stray bytes two, the cut
    // sequence one (see Utf8.h).
    EXPECT_EQ(result.contents.previousName,
              "A\xEF\xBF\xBD\xEF\xBF\xBD"
              "B\xEF\xBF\xBD");
}

// A record with one character, one theme and one mission, for the cases below to change.
std::unique_ptr<PlayerData> SmallRecord() {
    // With one character and one theme, 0 is the only valid index for either. The name "After" is
    // stored behind all the lists, so finding it intact shows that the reader kept its place
    // through them.
    auto d = std::make_unique<PlayerData>();
    d->characters = {"White Cat"};
    d->themes = {"Day"};
    d->missions.push_back(MissionBase::GetNewMissionFromType(MT::SINGLE_RUN));
    d->previousName = "After";
    return d;
}

// What a fresh PlayerData holds after reading the bytes, and what reading changed.
std::unique_ptr<PlayerData> ReadBack(const std::vector<uint8_t>& bytes, std::vector<std::string>& adjustments) {
    auto result = SaveFormat::Parse(bytes);
    EXPECT_TRUE(result.ok) << result.error.Describe();
    // Copied before Apply, which moves the contents away.
    adjustments = result.contents.adjustments;
    auto d = std::make_unique<PlayerData>();
    d->Apply(std::move(result.contents));
    return d;
}

TEST(SaveFormatTest, ValuesOutOfRangeAreBroughtIntoRangeWithANote) {
    // Being a constant, it can be used in the lambdas below without a capture.
    constexpr int32_t k_Max = std::numeric_limits<int32_t>::max();
    struct Case {
        const char* note;  // "" when the value is kept
        std::function<void(PlayerData&)> store;
        // A 64-bit result lets the int32_t limits and the map count share one column of expected
        // values.
        std::function<int64_t(const PlayerData&)> loaded;
        int64_t expected;
    };
    const Case cases[] = {
        {"coins -5 is below 0; it is read as 0", [](PlayerData& d) { d.coins = -5; },
         [](const PlayerData& d) { return d.coins; }, 0},
        {"", [](PlayerData& d) { d.coins = k_Max; }, [](const PlayerData& d) { return d.coins; }, k_Max},
        {"premium -2147483648 is below 0; it is read as 0",
         [](PlayerData& d) { d.premium = std::numeric_limits<int32_t>::min(); },
         [](const PlayerData& d) { return d.premium; }, 0},
        {"rank -3 is below 0; it is read as 0", [](PlayerData& d) { d.rank = -3; },
         [](const PlayerData& d) { return d.rank; }, 0},
        {"", [](PlayerData& d) { d.rank = k_Max; }, [](const PlayerData& d) { return d.rank; }, k_Max},
        {"usedCharacter 5 is not an index into the 1 characters; it is read as 0",
         [](PlayerData& d) { d.usedCharacter = 5; }, [](const PlayerData& d) { return d.usedCharacter; }, 0},
        {"usedTheme -1 is not an index into the 1 themes; it is read as 0", [](PlayerData& d) { d.usedTheme = -1; },
         [](const PlayerData& d) { return d.usedTheme; }, 0},
        {"power-up type 3 with count -4 is dropped", [](PlayerData& d) { d.consumables[CT::INVINCIBILITY] = -4; },
         [](const PlayerData& d) { return static_cast<int64_t>(d.consumables.count(CT::INVINCIBILITY)); }, 0},
        {"a mission reward -7 is below 0; it is read as 0", [](PlayerData& d) { d.missions[0]->reward = -7; },
         [](const PlayerData& d) { return d.missions.at(0)->reward; }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        auto stored = SmallRecord();
        c.store(*stored);
        std::vector<std::string> adjustments;
        auto d = ReadBack(SaveFormat::Encode(*stored), adjustments);
        EXPECT_EQ(c.loaded(*d), c.expected);
        // The whole list is compared, so a corrected value must give exactly one note and a kept
        // value none.
        EXPECT_EQ(adjustments, *c.note ? std::vector<std::string>{c.note} : std::vector<std::string>{});
        EXPECT_EQ(d->previousName, "After");
    }
}

// A list longer than a player can hold keeps its first entries; the records after it are read
// in step, and the rest of the progress is kept.
TEST(SaveFormatTest, ListsLongerThanAPlayerHoldsKeepTheirFirstEntries) {
    // Numbers run from 0 to n - 1, so names("c", 300) ends at "c299" and its first 256 entries end
    // at "c255".
    const auto names = [](const char* stem, size_t n) {
        std::vector<std::string> list;
        for (size_t i = 0; i < n; ++i) list.push_back(stem + std::to_string(i));
        return list;
    };
    struct Case {
        const char* note;
        std::function<void(PlayerData&)> fill;
        // Gives the size of the loaded list. Where the entries can be told apart, it gives 0 if
        // the wrong end was kept, which then fails against limit.
        std::function<size_t(const PlayerData&)> kept;
        size_t limit;
    };
    const Case cases[] = {
        {"characters: 300 in the file, more than the 256 a player holds; the first 256 are kept",
         [&](PlayerData& d) { d.characters = names("c", 300); },
         [](const PlayerData& d) { return d.characters.back() == "c255" ? d.characters.size() : 0; }, 256},
        {"accessories: 1100 in the file, more than the 1024 a player holds; the first 1024 are kept",
         [&](PlayerData& d) { d.characterAccessories = names("White Cat:a", 1100); },
         [](const PlayerData& d) { return d.characterAccessories.size(); }, 1024},
        {"themes: 257 in the file, more than the 256 a player holds; the first 256 are kept",
         [&](PlayerData& d) { d.themes = names("t", 257); },
         [](const PlayerData& d) { return d.themes.front() == "t0" ? d.themes.size() : 0; }, 256},
        {"high scores: 20 in the file, more than the 14 a player holds; the first 14 are kept",
         [](PlayerData& d) {
             // Scores fall from 2000 to 100 in steps of 100, so the fourteenth, the last one kept,
             // is 2000 - 13 x 100 = 700.
             for (int32_t s = 20; s > 0; --s) d.highscores.push_back({"p", s * 100});
         },
         [](const PlayerData& d) { return d.highscores.back().score == 700 ? d.highscores.size() : 0; }, 14},
        {"missions: 70 in the file, more than the 64 a player holds; the first 64 are kept",
         [](PlayerData& d) {
             while (d.missions.size() < 70) d.missions.push_back(MissionBase::GetNewMissionFromType(MT::SLIDING));
         },
         [](const PlayerData& d) { return d.missions.size(); }, 64},
        {"power-up kinds: 300 in the file, more than the 256 a player holds; the first 256 are kept",
         [](PlayerData& d) {
             // The map is sorted by type, so the kinds are written in rising order and the last
             // one kept is 256. The count must be above 0, since entries without items are dropped
             // on reading.
             for (int32_t type = 1; type <= 300; ++type) d.consumables[static_cast<CT>(type)] = 2;
         },
         [](const PlayerData& d) { return d.consumables.rbegin()->first == CT(256) ? d.consumables.size() : 0; }, 256},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        auto stored = SmallRecord();
        // The coins come before the lists and the name after them, so both sides of the cut list
        // are checked.
        stored->coins = 77;
        c.fill(*stored);
        std::vector<std::string> adjustments;
        auto d = ReadBack(SaveFormat::Encode(*stored), adjustments);
        EXPECT_EQ(c.kept(*d), c.limit);
        EXPECT_EQ(adjustments, std::vector<std::string>{c.note});
        EXPECT_EQ(d->coins, 77);
        EXPECT_EQ(d->previousName, "After");
    }
}

// Four megabytes of empty names once took hundreds of megabytes to read: what is kept, and the
// memory reserved for it, stays within the limit whatever the count says.
TEST(SaveFormatTest, MillionsOfEmptyNamesAreReadPastNotKept) {
    constexpr int32_t k_Names = 4'000'000;
    BinaryWriter w;
    // These four integers are the version, 5 coins, no power-ups and the number of character
    // names: the same 16 bytes that are skipped in the other record below.
    for (int32_t value : {SaveFormat::k_Version, 5, 0, k_Names}) w.WriteInt32(value);
    std::vector<uint8_t> bytes = w.TakeBytes();
    // One byte per name is the least a name can take, so the count passes the check against the
    // bytes left, and only the limit on characters holds it back.
    bytes.resize(bytes.size() + k_Names, 0);  // every name empty: a zero length byte
    // Supplies valid records to follow the names. The 16 bytes of integers and the 10 of its one
    // name (a length byte and 9 letters) are left out, so its own coins do not reach the result.
    const auto rest = SaveFormat::Encode(*SmallRecord());
    // Everything after the character names of a record with one name of 9 bytes ("White Cat").
    bytes.insert(bytes.end(), rest.begin() + 16 + 10, rest.end());
    auto result = SaveFormat::Parse(bytes);
    ASSERT_TRUE(result.ok) << result.error.Describe();
    EXPECT_EQ(result.contents.characters.size(), PlayerData::k_MaxCharacterCount);
    // Checking capacity as well as size catches a reader that keeps 256 names but reserves room
    // for the four million the file claims.
    EXPECT_LE(result.contents.characters.capacity(), PlayerData::k_MaxCharacterCount);
    EXPECT_EQ(result.contents.coins, 5);
    EXPECT_EQ(result.contents.themes, std::vector<std::string>{"Day"});
    EXPECT_EQ(result.contents.previousName, "After");
    EXPECT_EQ(result.contents.adjustments,
              std::vector<std::string>{
                  "characters: 4000000 in the file, more than the 256 a player holds; the first 256 are kept"});
}

}  // namespace
}  // namespace trilane::test
