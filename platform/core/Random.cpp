/*
 * Draws every random number from one shared 128-bit state. InitState fills it from a seed, and
 * NextUInt advances it by one step; value() and both Range overloads are built on that step, so
 * the order of calls decides what each caller gets.
 */
#include "platform/core/Random.h"

namespace trilane {
namespace {

Random::State g_State{{0x9E3779B9u, 0x243F6A88u, 0xB7E15162u, 0x6A09E667u}};

uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

// splitmix32 spreads a small seed over the whole state, so seeds 1 and 2 give unrelated streams.
uint32_t SplitMix(uint32_t& x) {
    uint32_t z = (x += 0x9E3779B9u);
    z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
    z = (z ^ (z >> 13)) * 0xC2B2AE35u;
    return z ^ (z >> 16);
}

}  // namespace

void Random::InitState(int seed) {
    uint32_t x = static_cast<uint32_t>(seed);
    for (auto& word : g_State.s) word = SplitMix(x);
    // An all-zero state would yield zeros forever, as the step only shifts, rotates and xors.
    if ((g_State.s[0] | g_State.s[1] | g_State.s[2] | g_State.s[3]) == 0) g_State.s[0] = 1;
}

uint32_t Random::NextUInt() {
    uint32_t* s = g_State.s;
    const uint32_t result = Rotl(s[1] * 5, 7) * 9;
    const uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 11);
    return result;
}

float Random::value() {
    // 24 bits fit a float exactly; dividing by 2^24 - 1 makes 1.0 reachable.
    return static_cast<float>(NextUInt() >> 8) * (1.0f / 16777215.0f);
}

int Random::Range(int minInclusive, int maxExclusive) {
    // An empty range returns without a draw, so the sequence does not advance.
    if (maxExclusive <= minInclusive) return minInclusive;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Scales the draw by its high bits: Range(1, 7) has span 6, and a draw of 2^31 picks 3, giving
    // 4.
    const uint64_t pick = (static_cast<uint64_t>(NextUInt()) * span) >> 32;
    return static_cast<int>(static_cast<int64_t>(minInclusive) + static_cast<int64_t>(pick));
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * value();
}

Random::State Random::state() { return g_State; }
void Random::SetState(const State& state) { g_State = state; }

}  // namespace trilane
