#pragma once
// The one shared random generator. Our own generator (xoshiro128**) and our own mapping to
// ranges, so that a seed gives the same sequence on every compiler and platform.
#include <cstdint>

namespace trilane {

class Random {
public:
    struct State {
        uint32_t s[4];
    };

    static void InitState(int seed);
    // Uniform in [0, 1], both ends included.
    static float value();
    // Integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);

    static State state();
    static void SetState(const State& state);
    static uint32_t NextUInt();
};

}  // namespace trilane
