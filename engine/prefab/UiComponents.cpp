#include "engine/prefab/UiComponents.h"

#include "engine/core/GameObject.h"
#include "engine/prefab/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RtlText.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/VerticalLayoutGroup.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A layout group's padding: {"left": 24, "right": 24, "top": 16, "bottom": 16}.
void Describe(RecordFields<Padding>& fields) {
    fields.Field("left", &Padding::left)
        .Field("right", &Padding::right)
        .Field("top", &Padding::top)
        .Field("bottom", &Padding::bottom);
}

namespace {
// A canvas that shrinks the screen below this many pixels per unit is a typo, not a choice.
constexpr float kLeastScaleFactor = 0.01f;
// A label smaller than one canvas unit cannot be shaped into anything readable.
constexpr float kLeastFontSize = 1.0f;

template <class E>
struct EnumName {
    std::string_view name;
    E value;
};

constexpr std::array<EnumName<Canvas::ScaleMode>, 2> kScaleModes{{
    {"ConstantPixelSize", Canvas::ScaleMode::ConstantPixelSize},
    {"ScaleWithScreenSize", Canvas::ScaleMode::ScaleWithScreenSize},
}};
constexpr std::array<EnumName<ChildAlignment>, 9> kChildAlignments{{
    {"UpperLeft", ChildAlignment::UpperLeft},
    {"UpperCenter", ChildAlignment::UpperCenter},
    {"UpperRight", ChildAlignment::UpperRight},
    {"MiddleLeft", ChildAlignment::MiddleLeft},
    {"MiddleCenter", ChildAlignment::MiddleCenter},
    {"MiddleRight", ChildAlignment::MiddleRight},
    {"LowerLeft", ChildAlignment::LowerLeft},
    {"LowerCenter", ChildAlignment::LowerCenter},
    {"LowerRight", ChildAlignment::LowerRight},
}};
constexpr std::array<EnumName<Slider::Direction>, 4> kDirections{{
    {"LeftToRight", Slider::Direction::LeftToRight},
    {"RightToLeft", Slider::Direction::RightToLeft},
    {"BottomToTop", Slider::Direction::BottomToTop},
    {"TopToBottom", Slider::Direction::TopToBottom},
}};
constexpr std::array<EnumName<GridLayoutGroup::Corner>, 4> kCorners{{
    {"UpperLeft", GridLayoutGroup::Corner::UpperLeft},
    {"UpperRight", GridLayoutGroup::Corner::UpperRight},
    {"LowerLeft", GridLayoutGroup::Corner::LowerLeft},
    {"LowerRight", GridLayoutGroup::Corner::LowerRight},
}};
constexpr std::array<EnumName<GridLayoutGroup::Axis>, 2> kAxes{{
    {"Horizontal", GridLayoutGroup::Axis::Horizontal},
    {"Vertical", GridLayoutGroup::Axis::Vertical},
}};
constexpr std::array<EnumName<GridLayoutGroup::Constraint>, 3> kConstraints{{
    {"Flexible", GridLayoutGroup::Constraint::Flexible},
    {"FixedColumnCount", GridLayoutGroup::Constraint::FixedColumnCount},
    {"FixedRowCount", GridLayoutGroup::Constraint::FixedRowCount},
}};

template <class E, std::size_t N>
std::string NamesOf(const std::array<EnumName<E>, N>& names) {
    std::string list;
    for (const EnumName<E>& entry : names) list += (list.empty() ? "" : ", ") + std::string(entry.name);
    return list;
}

// A whole number from data; nothing for one beyond what any enumeration holds.
std::optional<std::int64_t> WholeNumber(const JsonNode& node) {
    if (!node.is_number_integer()) return std::nullopt;
    constexpr auto kMost = std::uint64_t(std::numeric_limits<std::int64_t>::max());
    if (node.is_number_unsigned() && node.get<std::uint64_t>() > kMost) return std::nullopt;
    return node.get<std::int64_t>();
}

// An enumeration by name ("MiddleCenter") or by its number (4). One the table does not
// hold would drive the layout arithmetic off its cases, so it is a warning and the value
// is kept.
template <class E, std::size_t N>
bool ReadEnum(const JsonNode& node, E& out, const std::array<EnumName<E>, N>& names, LoadContext& context) {
    if (!node.is_string() && !node.is_number_integer()) return false;
    const std::optional<std::int64_t> number = WholeNumber(node);
    auto found = std::find_if(names.begin(), names.end(), [&node, number](const EnumName<E>& entry) {
        return node.is_string() ? node.get<std::string>() == entry.name
                                : number == static_cast<std::int64_t>(entry.value);
    });
    if (found != names.end()) {
        out = found->value;
        return true;
    }
    auto kept = std::find_if(names.begin(), names.end(), [out](const EnumName<E>& e) { return e.value == out; });
    assert(kept != names.end() && "a widget's setter only stores listed values");
    context.Warn("{} is not one of {} (or their numbers from 0); {} is kept", node.dump(), NamesOf(names), kept->name);
    return true;
}

template <class W, class E, std::size_t N>
auto EnumProperty(E (W::*get)() const, void (W::*set)(E), const std::array<EnumName<E>, N>& names) {
    return [get, set, &names](const JsonNode& node, W& widget, LoadContext& context) {
        E value = (widget.*get)();
        if (!ReadEnum(node, value, names, context)) return false;
        (widget.*set)(value);
        return true;
    };
}

// A text alignment by name ("MidlineRight") or by its flag value (4100).
bool ReadTextAlignment(const JsonNode& node, RtlText& text, LoadContext& context) {
    std::optional<TextAlignment> alignment;
    if (node.is_string()) {
        alignment = TextAlignmentFromName(node.get<std::string>());
    } else if (const std::optional<std::int64_t> number = WholeNumber(node)) {
        if (*number >= std::numeric_limits<int>::min() && *number <= std::numeric_limits<int>::max()) {
            alignment = TextAlignmentFromValue(static_cast<int>(*number));
        }
    } else if (!node.is_number_integer()) {
        return false;
    }
    if (!alignment) {
        context.Warn("{} names no text alignment (TopLeft, MiddleCenter, BaselineRight, ...); {} is kept",
                     node.dump(), TextAlignmentName(text.alignment()));
        return true;
    }
    text.SetAlignment(*alignment);
    return true;
}

// A reference to another part of the tree ("Panel/Volume/Fill", as every reference is
// written), handed to the widget's setter, which brings what depends on it up to date (a
// slider's fill follows its value).
template <class W, class R>
auto ReferenceProperty(void (W::*set)(Ref<R>)) {
    return [set](const JsonNode& node, W& widget, LoadContext& context) {
        // The codec resolves a path once the whole file is built, into this handle: it must
        // outlive the call.
        auto target = std::make_shared<Ref<R>>();
        if (!FieldCodec<Ref<R>>::Read(node, *target, context)) return false;
        // Queued after the codec's own resolution, so it runs once that has happened.
        context.Defer([&widget, set, target] { (widget.*set)(*target); });
        return true;
    };
}

// Every widget but a canvas group lives in a RectTransform on its object. Widgets look it
// up when they use it, so the components of an object may come in any order; one that
// the data forgot is a warning once the whole file is built, and the default rectangle is
// added so the widget still lays out and takes presses.
void RequireRectTransform(Component& widget, LoadContext& context) {
    context.Defer([&object = widget.gameObject(), &context, location = context.location()] {
        if (object.GetComponent<RectTransform>()) return;
        context.SetLocation(location);
        context.Warn("the object has no RectTransform; one is added with its defaults");
        object.AddComponent<RectTransform>();
    });
}

template <class T>
ComponentTypeBuilder<T> AddWidget(ComponentRegistry& registry, std::string name) {
    return registry.Add<T>(std::move(name)).Validate(RequireRectTransform);
}

template <class T>
ComponentTypeBuilder<T> AddGraphic(ComponentRegistry& registry, std::string name) {
    return AddWidget<T>(registry, std::move(name))
        .Property("color", &T::color, &T::SetColor)
        .Property("raycastTarget", &T::raycastTarget, &T::SetRaycastTarget);
}

template <class T>
ComponentTypeBuilder<T> AddSelectable(ComponentRegistry& registry, std::string name) {
    return AddWidget<T>(registry, std::move(name)).Property("interactable", &T::interactable, &T::SetInteractable);
}

template <class T>
ComponentTypeBuilder<T> AddLayoutGroup(ComponentRegistry& registry, std::string name) {
    return AddWidget<T>(registry, std::move(name))
        .Property("padding", &T::padding, &T::SetPadding)
        .Custom("childAlignment", EnumProperty(&T::childAlignment, &T::SetChildAlignment, kChildAlignments));
}

template <class T>
void AddLinearLayoutGroup(ComponentRegistry& registry, std::string name) {
    AddLayoutGroup<T>(registry, std::move(name))
        .Property("spacing", &T::spacing, &T::SetSpacing)
        .Property("childControlWidth", &T::childControlWidth, &T::SetChildControlWidth)
        .Property("childControlHeight", &T::childControlHeight, &T::SetChildControlHeight);
}

void RegisterFrames(ComponentRegistry& registry) {
    AddWidget<Canvas>(registry, "Canvas")
        .Custom("scaleMode", EnumProperty(&Canvas::scaleMode, &Canvas::SetScaleMode, kScaleModes))
        .Property("referenceResolution", &Canvas::referenceResolution, &Canvas::SetReferenceResolution,
                  AtLeast(1.0f))
        .Property("matchWidthOrHeight", &Canvas::matchWidthOrHeight, &Canvas::SetMatchWidthOrHeight,
                  Limits<float>{0.0f, 1.0f})
        .Property("constantScaleFactor", &Canvas::constantScaleFactor, &Canvas::SetConstantScaleFactor,
                  AtLeast(kLeastScaleFactor))
        .Property("sortingOrder", &Canvas::sortingOrder, &Canvas::SetSortingOrder);
    registry.Add<RectTransform>("RectTransform")
        .Property("anchorMin", &RectTransform::anchorMin, &RectTransform::SetAnchorMin)
        .Property("anchorMax", &RectTransform::anchorMax, &RectTransform::SetAnchorMax)
        .Property("pivot", &RectTransform::pivot, &RectTransform::SetPivot)
        .Property("anchoredPosition", &RectTransform::anchoredPosition, &RectTransform::SetAnchoredPosition)
        .Property("sizeDelta", &RectTransform::sizeDelta, &RectTransform::SetSizeDelta);
    registry.Add<CanvasGroup>("CanvasGroup")
        .Property("alpha", &CanvasGroup::alpha, &CanvasGroup::SetAlpha, Limits<float>{0.0f, 1.0f})
        .Property("interactable", &CanvasGroup::interactable, &CanvasGroup::SetInteractable)
        .Property("blocksRaycasts", &CanvasGroup::blocksRaycasts, &CanvasGroup::SetBlocksRaycasts)
        .Property("ignoreParentGroups", &CanvasGroup::ignoreParentGroups, &CanvasGroup::SetIgnoreParentGroups);
    AddWidget<RectMask>(registry, "RectMask");
}

void RegisterGraphics(ComponentRegistry& registry) {
    AddGraphic<Image>(registry, "Image")
        .Property("sprite", &Image::sprite, &Image::SetSprite)
        .Property("fillAmount", &Image::fillAmount, &Image::SetFillAmount, Limits<float>{0.0f, 1.0f})
        .Property("preserveAspect", &Image::preserveAspect, &Image::SetPreserveAspect);
    AddGraphic<RtlText>(registry, "RtlText")
        .Property("text", &RtlText::text, &RtlText::SetText)
        .Property("font", &RtlText::font, &RtlText::SetFont)
        .Property("fontSize", &RtlText::fontSize, &RtlText::SetFontSize, AtLeast(kLeastFontSize))
        .Custom("alignment", ReadTextAlignment)
        .Property("isRightToLeftText", &RtlText::isRightToLeftText, &RtlText::SetIsRightToLeftText)
        .Property("enableWordWrapping", &RtlText::enableWordWrapping, &RtlText::SetEnableWordWrapping);
}

// The slider's value, set once the whole file is built: by then its bounds and rounding
// are read, whatever order the file lists them in. A value outside the bounds is a warning.
bool ReadSliderValue(const JsonNode& node, Slider& slider, LoadContext& context) {
    float value = slider.value();
    if (!FieldCodec<float>::Read(node, value, context)) return false;
    context.Defer([&slider, &context, value, location = context.location()] {
        slider.SetValueWithoutNotify(value);
        const float low = std::min(slider.minValue(), slider.maxValue());
        const float high = std::max(slider.minValue(), slider.maxValue());
        if (value >= low && value <= high) return;
        context.SetLocation(location);
        context.Warn("{} is outside {}..{}; {} is used", value, low, high, slider.value());
    });
    return true;
}

// Clicks and value changes are wired by game code (button.onClick().Add(...)), never by
// data: a file names no functions. Colour transitions are the renderer's, not modelled yet.
void RegisterControls(ComponentRegistry& registry) {
    AddSelectable<Button>(registry, "Button");
    AddSelectable<Slider>(registry, "Slider")
        .Property("minValue", &Slider::minValue, &Slider::SetMinValue)
        .Property("maxValue", &Slider::maxValue, &Slider::SetMaxValue)
        .Property("wholeNumbers", &Slider::wholeNumbers, &Slider::SetWholeNumbers)
        .Custom("direction", EnumProperty(&Slider::direction, &Slider::SetDirection, kDirections))
        .Custom("value", ReadSliderValue)
        .Custom("fillRect", ReferenceProperty(&Slider::SetFillRect))
        .Custom("handleRect", ReferenceProperty(&Slider::SetHandleRect));
    AddSelectable<Toggle>(registry, "Toggle")
        .Property("isOn", &Toggle::isOn, &Toggle::SetIsOnWithoutNotify)
        .Custom("graphic", ReferenceProperty(&Toggle::SetGraphic));
    AddWidget<ScrollRect>(registry, "ScrollRect")
        .Custom("content", ReferenceProperty(&ScrollRect::SetContent))
        .Custom("viewport", ReferenceProperty(&ScrollRect::SetViewport))
        .Property("horizontal", &ScrollRect::horizontal, &ScrollRect::SetHorizontal)
        .Property("vertical", &ScrollRect::vertical, &ScrollRect::SetVertical);
}

void RegisterLayout(ComponentRegistry& registry) {
    AddLinearLayoutGroup<HorizontalLayoutGroup>(registry, "HorizontalLayoutGroup");
    AddLinearLayoutGroup<VerticalLayoutGroup>(registry, "VerticalLayoutGroup");
    AddLayoutGroup<GridLayoutGroup>(registry, "GridLayoutGroup")
        .Property("cellSize", &GridLayoutGroup::cellSize, &GridLayoutGroup::SetCellSize, AtLeast(0.0f))
        .Property("spacing", &GridLayoutGroup::spacing, &GridLayoutGroup::SetSpacing)
        .Custom("startCorner", EnumProperty(&GridLayoutGroup::startCorner, &GridLayoutGroup::SetStartCorner, kCorners))
        .Custom("startAxis", EnumProperty(&GridLayoutGroup::startAxis, &GridLayoutGroup::SetStartAxis, kAxes))
        .Custom("constraint",
                EnumProperty(&GridLayoutGroup::constraint, &GridLayoutGroup::SetConstraint, kConstraints))
        .Property("constraintCount", &GridLayoutGroup::constraintCount, &GridLayoutGroup::SetConstraintCount,
                  AtLeast(1));
    AddWidget<ContentSizeFitter>(registry, "ContentSizeFitter")
        .Property("fitWidth", &ContentSizeFitter::fitWidth, &ContentSizeFitter::SetFitWidth)
        .Property("fitHeight", &ContentSizeFitter::fitHeight, &ContentSizeFitter::SetFitHeight);
}
}  // namespace

// Widgets as data. Field names are the widgets' own (anchorMin, sizeDelta, fillAmount,
// childAlignment...); enumerations are written by name or by number; references to other
// parts of the tree are object paths. An interface object lists its RectTransform among
// its components in any order (see RequireRectTransform).
void RegisterUiComponents(ComponentRegistry& registry) {
    RegisterFrames(registry);
    RegisterGraphics(registry);
    RegisterControls(registry);
    RegisterLayout(registry);
}

}  // namespace engine
