#pragma once
// A float's bit pattern and back, exactly (signed zeros, infinities and NaN payloads included).
// std::bit_cast would do, but the browser build's standard library (libc++ 13) lacks it.
#include <cstdint>
#include <cstring>

namespace trilane {

inline uint32_t FloatBits(float value) {
    static_assert(sizeof(float) == sizeof(uint32_t));
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

inline float FloatFromBits(uint32_t bits) {
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

}  // namespace trilane
