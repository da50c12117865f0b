/*
 * Computes easing curves as pure functions of progress. Each one first returns exact ends through
 * a shared helper, and the in-out forms join two halves at t = 0.5.
 */
#include "engine/actions/Easing.h"

#include <cmath>
#include <numbers>

namespace engine::easing {

namespace {

bool atEnd(float t, float& out) {
    if (t == 0 || t == 1) {
        out = t;
        return true;
    }
    return false;
}

}  // namespace

float exponentialInOut(float t) {
    float out;
    // Without this, t = 0 would give about 0.0005 instead of 0.
    if (atEnd(t, out)) return out;
    float u = 2 * t - 1;
    return t < 0.5f ? 0.5f * std::exp2(10 * u) : 0.5f * (2 - std::exp2(-10 * u));
}

float bounceOut(float t) {
    float out;
    if (atEnd(t, out)) return out;
    // Four parabolas of falling height, each touching 1 where the one before ends.
    constexpr float k = 7.5625f, w = 2.75f;
    if (t < 1 / w) return k * t * t;
    if (t < 2 / w) {
        // Centres the parabola between its two touches of 1; at either one the square term is
        // 0.25, and 0.25 + 0.75 = 1.
        t -= 1.5f / w;
        return k * t * t + 0.75f;
    }
    if (t < 2.5f / w) {
        t -= 2.25f / w;
        return k * t * t + 0.9375f;
    }
    t -= 2.625f / w;
    return k * t * t + 0.984375f;
}

float bounceIn(float t) {
    float out;
    if (atEnd(t, out)) return out;
    return 1 - bounceOut(1 - t);
}

float bounceInOut(float t) {
    float out;
    if (atEnd(t, out)) return out;
    return t < 0.5f ? 0.5f * bounceIn(2 * t) : 0.5f * bounceOut(2 * t - 1) + 0.5f;
}

float elasticInOut(float t, float period) {
    float out;
    if (atEnd(t, out)) return out;
    // Written as a negation so that NaN also takes the default.
    if (!(period > 0)) period = 0.45f;
    const float shift = period / 4;  // starts each swing at a zero of the sine
    const float omega = 2 * std::numbers::pi_v<float> / period;
    float u = 2 * t - 1;
    // At u = 0 the quarter-period shift makes the sine -1, so both halves meet at 0.5.
    if (u < 0) return -0.5f * std::exp2(10 * u) * std::sin((u - shift) * omega);
    return 0.5f * std::exp2(-10 * u) * std::sin((u - shift) * omega) + 1;
}

float easeInOut(float t, float rate) {
    float out;
    if (atEnd(t, out)) return out;
    float u = 2 * t;
    // With rate 2, t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
    return u < 1 ? 0.5f * std::pow(u, rate) : 1 - 0.5f * std::pow(2 - u, rate);
}

}  // namespace engine::easing
