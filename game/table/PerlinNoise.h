#pragma once

namespace game {

// Smooth 2D gradient noise in 0..1 (0.5 on average): nearby points give nearby values, so
// a point moving steadily through it wanders smoothly.
float PerlinNoise(float x, float y);

}  // namespace game
