#pragma once
// Vector types with the names game code uses. Angles in degrees where the name says Euler.
#include <algorithm>
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <limits>

namespace trilane {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4x4 = glm::mat4;
// Linear RGBA, each channel 0..1.
using Color = glm::vec4;

namespace Mathf {
inline constexpr float PI = 3.14159265358979f;
inline float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.0f; }
inline float MoveTowards(float current, float target, float maxDelta) {
    float d = target - current;
    if (d <= maxDelta && d >= -maxDelta) return target;
    return current + (d > 0 ? maxDelta : -maxDelta);
}
// value + amount, held at the ends of the 32-bit range instead of wrapping round: balances,
// stocks and counts that players can push to the limit stop there. amount is 64-bit so that a
// product of two 32-bit numbers can be passed whole.
inline int32_t SaturatingAdd(int32_t value, int64_t amount) {
    constexpr int64_t lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
    const int64_t clampedAmount = std::clamp(amount, lo - hi, hi - lo);  // keeps the sum within 64 bits
    return static_cast<int32_t>(std::clamp(static_cast<int64_t>(value) + clampedAmount, lo, hi));
}
}  // namespace Mathf

inline Quaternion QuaternionIdentity() { return Quaternion(1, 0, 0, 0); }
// Rotation from Euler angles in degrees, applied z, then x, then y (the usual game order).
Quaternion EulerToQuaternion(const Vector3& degrees);
Vector3 QuaternionToEuler(const Quaternion& q);
// Rotation that looks along forward (+z) with the given up.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3(0, 1, 0));

}  // namespace trilane
