#pragma once

// Easing curves: progress t in [0, 1] to eased progress. Every curve maps 0 to 0 and 1 to 1
// exactly, so an eased action still ends on its end state. Elastic curves overshoot and
// swing below 0 and above 1 in between.
namespace engine::easing {

float exponentialInOut(float t);
float bounceOut(float t);
float bounceIn(float t);
float bounceInOut(float t);
// A decaying sine around the start and the end; `period` is the length of one swing on
// each half of the curve taken as running from 0 to 1, so half of it in units of t (0.3
// is a lively spring; values <= 0 take 0.45).
float elasticInOut(float t, float period);
// Polynomial ease in then out; `rate` is the power (2 quadratic, 3 cubic, ...).
float easeInOut(float t, float rate);

}  // namespace engine::easing
