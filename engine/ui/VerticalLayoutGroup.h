#pragma once

#include "engine/ui/LinearLayoutGroup.h"

namespace engine {

// Lays its children out in one column, top to bottom.
class VerticalLayoutGroup final : public ComponentOf<VerticalLayoutGroup, LinearLayoutGroup> {
protected:
    int mainAxis() const override { return 1; }
};

}  // namespace engine
