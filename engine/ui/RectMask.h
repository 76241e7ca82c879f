#pragma once

#include "engine/core/Component.h"

namespace engine {

// Clips its subtree to its own rectangle: the renderer draws nothing outside it and
// presses outside it do not reach the subtree (a scroll list's rows scrolled out of view
// must not take presses).
class RectMask final : public ComponentOf<RectMask> {};

}  // namespace engine
