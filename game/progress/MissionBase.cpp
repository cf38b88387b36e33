#include "game/progress/MissionBase.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "game/progress/BarrierJumpMission.h"
#include "game/progress/BinaryReader.h"
#include "game/progress/BinaryWriter.h"
#include "game/progress/MultiplierMission.h"
#include "game/progress/PickupMission.h"
#include "game/progress/SingleRunMission.h"
#include "game/progress/SlidingMission.h"
#include "platform/core/Random.h"

namespace trilane {

void MissionBase::Serialize(BinaryWriter& writer) const {
    writer.WriteFloat(progress);
    writer.WriteFloat(max);
    writer.WriteInt32(reward);
}

void MissionBase::Deserialize(BinaryReader& reader) {
    progress = reader.ReadFloat();
    max = reader.ReadFloat();
    reward = reader.ReadInt32();
}

void MissionBase::SkipSerialized(BinaryReader& reader) {
    reader.ReadFloat();
    reader.ReadFloat();
    reader.ReadInt32();
}

std::unique_ptr<MissionBase> MissionBase::GetNewMissionFromType(MissionType type) {
    switch (type) {
        case MissionType::SINGLE_RUN:
            return std::make_unique<SingleRunMission>();
        case MissionType::PICKUP:
            return std::make_unique<PickupMission>();
        case MissionType::OBSTACLE_JUMP:
            return std::make_unique<BarrierJumpMission>();
        case MissionType::SLIDING:
            return std::make_unique<SlidingMission>();
        case MissionType::MULTIPLIER:
            return std::make_unique<MultiplierMission>();
        default:
            return nullptr;
    }
}

void MissionBase::PickTarget(const float (&targets)[4]) {
    const int i = Random::Range(0, 4);  // 0..3, both included
    max = targets[i];
    reward = i + 1;
    progress = 0;
}

namespace {

// The fewest significant digits that read back as value, in printf's %e layout. Each precision's
// text is the closest decimal of that length, so the first one that reads back is the shortest
// (std::to_chars does this too, but the browser build's library lacks it for floats).
std::string ShortestScientific(float value) {
    char buf[32];
    for (int precision = 0; precision < 9; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*e", precision, static_cast<double>(value));
        if (std::strtof(buf, nullptr) == value) break;
    }
    return buf;
}

}  // namespace

int32_t MissionBase::AsInteger(float value) {
    if (!(value > -2147483904.0f && value < 2147483648.0f)) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

std::string MissionBase::FloatText(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // Shortest round-trip digits, then the layout players know from the game's other texts:
    // plain below 1E+07 and from 1E-05 up, scientific with a two-digit exponent otherwise.
    std::string sci = ShortestScientific(value);
    const size_t e = sci.find('e');
    const int exponent = std::atoi(sci.c_str() + e + 1);
    std::string digits = sci.substr(0, e);
    const bool negative = digits[0] == '-';
    if (negative) digits.erase(0, 1);
    digits.erase(std::remove(digits.begin(), digits.end(), '.'), digits.end());
    std::string out = negative ? "-" : "";
    if (exponent >= 7 || exponent < -5) {
        out += digits.substr(0, 1);
        if (digits.size() > 1) out += "." + digits.substr(1);
        out += exponent < 0 ? "E-" : "E+";
        const std::string exp = std::to_string(std::abs(exponent));
        out += (exp.size() < 2 ? "0" : "") + exp;
    } else if (exponent < 0) {
        out += "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    } else if (digits.size() <= static_cast<size_t>(exponent) + 1) {
        out += digits + std::string(static_cast<size_t>(exponent) + 1 - digits.size(), '0');
    } else {
        out += digits.substr(0, exponent + 1) + "." + digits.substr(exponent + 1);
    }
    return out;
}

}  // namespace trilane
