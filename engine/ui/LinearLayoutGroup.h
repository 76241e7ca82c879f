#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine {

// Children in one row (HorizontalLayoutGroup) or one column (VerticalLayoutGroup), in
// sibling order, `spacing` apart. A child keeps its own size unless the group controls
// that axis: then along the row the children share the free length equally, and across
// it each fills the group.
class LinearLayoutGroup : public LayoutGroup {
public:
    float spacing() const { return spacing_; }
    void SetSpacing(float spacing) { SetSetting(spacing_, spacing); }
    bool childControlWidth() const { return childControlWidth_; }
    void SetChildControlWidth(bool control) { SetSetting(childControlWidth_, control); }
    bool childControlHeight() const { return childControlHeight_; }
    void SetChildControlHeight(bool control) { SetSetting(childControlHeight_, control); }

    Arrangement Arrange() const override;

protected:
    // 0 for a row, 1 for a column.
    virtual int mainAxis() const = 0;

private:
    float spacing_ = 0.0f;
    bool childControlWidth_ = false;
    bool childControlHeight_ = false;
};

}  // namespace engine
