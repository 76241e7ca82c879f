#pragma once

#include "engine/ui/LinearLayoutGroup.h"

namespace engine {

// Lays its children out in one row, left to right.
class HorizontalLayoutGroup final : public ComponentOf<HorizontalLayoutGroup, LinearLayoutGroup> {
protected:
    int mainAxis() const override { return 0; }
};

}  // namespace engine
