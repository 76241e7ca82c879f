#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextAlignment.h"

#include <string>

namespace engine {

// A text label that can show right-to-left scripts. With isRightToLeftText on, the text is
// reordered and shaped for display (Farsi); the text itself is kept as given, so reading it
// back gives what was set.
class RtlText final : public ComponentOf<RtlText, Graphic> {
public:
    const std::string& text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    const std::string& font() const { return font_; }
    void SetFont(std::string font) { font_ = std::move(font); }
    // In canvas units.
    float fontSize() const { return fontSize_; }
    void SetFontSize(float size);
    TextAlignment alignment() const { return alignment_; }
    void SetAlignment(TextAlignment alignment) { alignment_ = alignment; }
    bool isRightToLeftText() const { return isRightToLeftText_; }
    void SetIsRightToLeftText(bool rightToLeft) { isRightToLeftText_ = rightToLeft; }
    bool enableWordWrapping() const { return enableWordWrapping_; }
    void SetEnableWordWrapping(bool wrap) { enableWordWrapping_ = wrap; }

private:
    std::string text_;
    std::string font_;
    float fontSize_ = 36.0f;
    TextAlignment alignment_ = TextAlignment::TopLeft;
    bool isRightToLeftText_ = false;
    bool enableWordWrapping_ = true;
};

}  // namespace engine
