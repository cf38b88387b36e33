/*
 * Turns hex text into bytes and reads or writes whole files, so that tests can compare saves byte
 * by byte. FileBytes returns what is on disk at that moment, while WrittenFileBytes first lets the
 * shared PlayerData finish its pending write.
 */
#pragma once
// Hand-written save files (tests/data/saves/*.hex) as bytes, and small file helpers.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/progress/PlayerData.h"

namespace trilane::test {

// Text from a '#' to the end of its line is dropped; without one, find returns npos and substr
// keeps the whole line. The rest is read as base-16 words, so "0A 1f # note" gives two bytes. A
// missing file fails the expectation and gives an empty vector.
inline std::vector<uint8_t> HexFixture(const std::string& name) {
    std::ifstream in(std::string(TRILANE_TEST_DATA) + "/saves/" + name);
    EXPECT_TRUE(in.good()) << "missing fixture " << name;
    std::vector<uint8_t> bytes;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line.substr(0, line.find('#')));
        std::string word;
        while (words >> word) bytes.push_back(static_cast<uint8_t>(std::stoul(word, nullptr, 16)));
    }
    return bytes;
}

inline std::vector<uint8_t> FileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The file once the player's pending writes are done: what a reader finds after the worker.
inline std::vector<uint8_t> WrittenFileBytes(const std::filesystem::path& path) {
    PlayerData::FlushInstance();
    return FileBytes(path);
}

inline void WriteFileBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline std::string FileText(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace trilane::test
