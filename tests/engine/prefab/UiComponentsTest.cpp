/*
 * Checks that interface widgets described in JSON come out configured, linked to each other, laid
 * out and clickable. The fixture extends UiTest's runtime with a temporary resource folder and a
 * registry of the interface components. One test spawns a complete dialogue, compares its
 * properties with the file, runs a frame so that layout takes effect, and then clicks through
 * UiTestDriver. The other loads a file full of mistakes and pairs the expected warnings with the
 * values the widgets end up with.
 */
#include "engine/core/Action.h"
#include "engine/platform/ResourcesModule.h"
#include "engine/prefab/ComponentRegistry.h"
#include "engine/prefab/PrefabLoader.h"
#include "engine/prefab/UiComponents.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RtlText.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiTestDriver.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "../platform/TempFolder.h"
#include "../ui/UiFixture.h"

#include <fstream>
#include <stdexcept>
#include <string>

namespace engine::test {
namespace {

// A settings dialogue as a game would ship it. "Buy" lists its RectTransform after the
// widgets that use it, "value" comes before the bounds it must lie in, and enumerations
// are written by name and by number.
constexpr const char* kDialogue = R"({
  "name": "Dialogue",
  "components": [
    {"type": "RectTransform"},
    {"type": "Canvas", "scaleMode": "ScaleWithScreenSize", "referenceResolution": [1080, 1920],
     "matchWidthOrHeight": 0.5, "sortingOrder": 5}
  ],
  "children": [{
    "name": "Panel",
    "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-80, -80]},
      {"type": "Image", "sprite": "ui/panel", "color": "#20203080", "fillAmount": 0.75},
      {"type": "CanvasGroup", "alpha": 0.9, "interactable": true, "blocksRaycasts": true}
    ],
    "children": [
      {"name": "Title", "components": [
        {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
         "anchoredPosition": [0, -20], "sizeDelta": [0, 120]},
        {"type": "RtlText", "text": "تنظیمات", "font": "fonts/Vazir", "fontSize": 64,
         "alignment": "MiddleCenter", "isRightToLeftText": true, "enableWordWrapping": false, "raycastTarget": false}]},
      {"name": "Buttons",
       "components": [
         {"type": "RectTransform", "anchoredPosition": [0, 300], "sizeDelta": [600, 420]},
         {"type": "VerticalLayoutGroup", "padding": {"left": 20, "right": 20, "top": 10, "bottom": 10},
          "spacing": 20, "childAlignment": "UpperCenter", "childControlWidth": true}],
       "children": [
         {"name": "Buy", "components": [
           {"type": "Button", "interactable": true}, {"type": "Image"},
           {"type": "RectTransform", "sizeDelta": [200, 120]}]},
         {"name": "Close", "components": [
           {"type": "RectTransform", "sizeDelta": [200, 100]}, {"type": "Image"}, {"type": "Button"}]}]},
      {"name": "Volume",
       "components": [
         {"type": "RectTransform", "sizeDelta": [600, 60]}, {"type": "Image"},
         {"type": "Slider", "value": 7, "wholeNumbers": true, "minValue": 0, "maxValue": 10, "direction": 0,
          "fillRect": "Panel/Volume/Fill", "handleRect": "Panel/Volume/Handle"}],
       "children": [
         {"name": "Fill", "components": [
           {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
           {"type": "Image", "raycastTarget": false}]},
         {"name": "Handle", "components": [
           {"type": "RectTransform", "sizeDelta": [40, 60]}, {"type": "Image", "raycastTarget": false}]}]},
      {"name": "Music",
       "components": [
         {"type": "RectTransform", "anchoredPosition": [0, -200], "sizeDelta": [80, 80]}, {"type": "Image"},
         {"type": "Toggle", "isOn": false, "graphic": "Panel/Music/Check"}],
       "children": [
         {"name": "Check", "components": [
           {"type": "RectTransform", "sizeDelta": [60, 60]}, {"type": "Image", "raycastTarget": false}]}]},
      {"name": "List",
       "components": [
         {"type": "RectTransform", "anchoredPosition": [0, -500], "sizeDelta": [400, 300]}, {"type": "Image"},
         {"type": "ScrollRect", "content": "Panel/List/Viewport/Content", "viewport": "Panel/List/Viewport",
          "horizontal": false}],
       "children": [{
         "name": "Viewport",
         "components": [
           {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
           {"type": "RectMask"}, {"type": "Image"}],
         "children": [{
           "name": "Content",
           "components": [
             {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
              "sizeDelta": [0, 0]},
             {"type": "GridLayoutGroup", "cellSize": [100, 100], "spacing": [10, 10], "startCorner": 0,
              "startAxis": "Horizontal", "constraint": "FixedColumnCount", "constraintCount": 3},
             {"type": "ContentSizeFitter", "fitHeight": true}],
           "children": [
             {"name": "Cell0", "components": [{"type": "RectTransform"}]},
             {"name": "Cell1", "components": [{"type": "RectTransform"}]},
             {"name": "Cell2", "components": [{"type": "RectTransform"}]},
             {"name": "Cell3", "components": [{"type": "RectTransform"}]},
             {"name": "Cell4", "components": [{"type": "RectTransform"}]}]
         }]
       }]}
    ]
  }]
})";

// An interface runtime (one canvas unit per pixel) that builds widgets from files in a
// temporary data folder.
class UiComponentsTest : public UiTest {
protected:
    // The base class, and runtime_ with it, is constructed first, so modules can be added here.
    // AddModule returns the module it took over, which lets the new registry be filled in the same
    // statement, before a test loads anything.
    UiComponentsTest() {
        runtime_.AddModule(std::make_unique<ResourcesModule>(folder_.path()));
        RegisterUiComponents(runtime_.AddModule(std::make_unique<ComponentRegistry>()));
    }

    // Takes the name as PrefabLoader expects it, without ".json". Parent folders are created
    // first, since opening a stream does not create them, and the temporary stream closes the file
    // before the function returns.
    void Write(const std::string& name, const std::string& text) {
        std::filesystem::create_directories((folder_.path() / name).parent_path());
        std::ofstream(folder_.path() / (name + ".json")) << text;
    }

    // Finds a component by a path that starts below the root, so the root's own name is left out.
    // It throws instead of returning null: GoogleTest reports the exception as a failure with the
    // path in it, where a null dereference would end the whole run. A missing object and a missing
    // component give the same message. The object keeps ownership of the component returned.
    template <class T>
    static T& Part(GameObject& root, std::string_view path) {
        GameObject* object = root.FindChild(path);
        T* part = object ? object->GetComponent<T>() : nullptr;
        if (!part) throw std::runtime_error("no " + std::string(path));
        return *part;
    }

    // A member of the derived class, so it is destroyed before the base's runtime_: the files are
    // gone by the time the runtime shuts down.
    TempFolder folder_;
};

// Follows one file from text to a working dialogue. The property checks come before the frame, and
// the rectangles and clicks after it, because positions depend on layout.
TEST_F(UiComponentsTest, ADialogueFileBuildsWidgetsThatLayOutAndTakeClicks) {
    Write("prefabs/Dialogue", kDialogue);
    // Spawn and not Load, because a template stays inactive and could neither be laid out nor
    // clicked.
    GameObject* dialogue = PrefabLoader::Spawn("prefabs/Dialogue");
    ASSERT_NE(dialogue, nullptr);
    // The loader's warnings begin with the prefab's name, so finding the name nowhere in the log
    // means that the sample raised none.
    EXPECT_FALSE(runtime_.LogContains("prefabs/Dialogue")) << "the sample file loads without a warning";
    GameObject& root = *dialogue;

    const Canvas& canvas = *root.GetComponent<Canvas>();
    EXPECT_EQ(canvas.scaleMode(), Canvas::ScaleMode::ScaleWithScreenSize);
    EXPECT_FLOAT_EQ(canvas.matchWidthOrHeight(), 0.5f);
    EXPECT_EQ(canvas.sortingOrder(), 5);
    const Image& panel = Part<Image>(root, "Panel");
    EXPECT_EQ(panel.sprite(), "ui/panel");
    // The colour #20203080 ends in 0x80, which is 128 of 255.
    EXPECT_FLOAT_EQ(panel.color().a, 128.0f / 255.0f);
    EXPECT_FLOAT_EQ(panel.fillAmount(), 0.75f);
    EXPECT_FLOAT_EQ(Part<CanvasGroup>(root, "Panel").alpha(), 0.9f);
    const RtlText& title = Part<RtlText>(root, "Panel/Title");
    EXPECT_EQ(title.text(), "تنظیمات");
    EXPECT_EQ(title.font(), "fonts/Vazir");
    EXPECT_FLOAT_EQ(title.fontSize(), 64.0f);
    EXPECT_EQ(title.alignment(), TextAlignment::MiddleCenter);
    EXPECT_TRUE(title.isRightToLeftText());
    EXPECT_FALSE(title.enableWordWrapping());
    EXPECT_FALSE(title.raycastTarget());
    EXPECT_EQ(Part<RectTransform>(root, "Panel/Title").pivot(), glm::vec2(0.5f, 1.0f));

    // References name the parts of this copy, not of the template it was made from.
    const Slider& volume = Part<Slider>(root, "Panel/Volume");
    // The slider limits a value to its bounds, so 7 has to be applied once minValue 0 and maxValue
    // 10 are known. Applied in file order, it would be measured against whatever bounds the slider
    // had before.
    EXPECT_FLOAT_EQ(volume.value(), 7.0f) << "set after its bounds, though listed before them";
    EXPECT_TRUE(volume.wholeNumbers());
    // An ASSERT, since the next check dereferences the reference. Comparing addresses also proves
    // that it leads into this spawned copy.
    ASSERT_EQ(volume.fillRect().Get(), &Part<RectTransform>(root, "Panel/Volume/Fill"));
    // The value 7 in 0..10 is a share of 0.7. The file gives the fill an anchorMax of 1, so 0.7
    // shows that the slider has moved the anchor itself.
    EXPECT_FLOAT_EQ(volume.fillRect()->anchorMax().x, 0.7f);
    // The file sets no anchors for the handle; the slider places it at the same share as the end
    // of the fill.
    EXPECT_FLOAT_EQ(Part<RectTransform>(root, "Panel/Volume/Handle").anchorMin().x, 0.7f);
    const ScrollRect& list = Part<ScrollRect>(root, "Panel/List");
    EXPECT_EQ(list.content().Get(), &Part<RectTransform>(root, "Panel/List/Viewport/Content"));
    EXPECT_EQ(list.viewport().Get(), &Part<RectTransform>(root, "Panel/List/Viewport"));
    EXPECT_FALSE(list.horizontal());
    // Not mentioned in the file, so this is the component's default, untouched by switching
    // "horizontal" off.
    EXPECT_TRUE(list.vertical());
    EXPECT_NE(root.FindChild("Panel/List/Viewport")->GetComponent<RectMask>(), nullptr);
    // Not const, unlike most parts here, because its state is read again after a click changes it.
    Toggle& music = Part<Toggle>(root, "Panel/Music");
    const Image& check = Part<Image>(root, "Panel/Music/Check");
    EXPECT_EQ(music.graphic().Get(), &check);
    // With "isOn" false the toggle disables the Image component that its "graphic" names.
    EXPECT_FALSE(check.IsEnabled()) << "the check mark shows the toggle's state";

    GameObject& buy = *root.FindChild("Panel/Buttons/Buy");
    // Button and Image come before RectTransform in Buy's list. A widget without a RectTransform
    // gets a default one, so a loader working strictly in file order could end up with two, or
    // lose the size of 200 x 120.
    EXPECT_EQ(buy.GetComponents<RectTransform>().size(), 1u) << "listed last, still the only one";

    // Runs the layout pass. Until then the group has not placed the buttons, nor has the fitter
    // sized the list's content.
    Frame();
    // The panel spans the screen less 40 on each side; the buttons' column is 600 x 420 with
    // its centre 300 above the screen's, so its top-left corner is (240, 1470).
    EXPECT_EQ(buy.GetComponent<RectTransform>()->screenRect(), (Rect{{260.0f, 1340.0f}, {560.0f, 120.0f}}));
    // Traced from the column's corner (240, 1470): padding moves the left edge to 260 and the top
    // to 1460, and the controlled width is 600 - 20 - 20 = 560. Buy is 120 high and so starts at
    // 1340. Spacing of 20 puts Close's top at 1320, and its height of 100 puts its bottom at 1220.
    // The heights come from the file, as only the width is controlled.
    EXPECT_EQ(Part<RectTransform>(root, "Panel/Buttons/Close").screenRect(),
              (Rect{{260.0f, 1220.0f}, {560.0f, 100.0f}}));
    // Five cells three to a row: the fifth sits in the second column of the second row and
    // the content grows to two rows.
    EXPECT_EQ(Part<RectTransform>(root, "Panel/List/Viewport/Content/Cell4").anchoredPosition(),
              glm::vec2(160.0f, -160.0f));
    // Two rows of 100 with one gap of 10 make 210, although the file gives the content no height.
    // Cell4 has index 4, so it is in column 1 of row 1, and its centre lies 100 + 10 + 50 = 160
    // from the left and from the top.
    EXPECT_FLOAT_EQ(Part<RectTransform>(root, "Panel/List/Viewport/Content").rect().height(), 210.0f);

    int bought = 0;
    // The handler refers to a local of this test, so it must not be invoked after the test body
    // ends.
    buy.GetComponent<Button>()->onClick().Add(Action<>::Of([&bought] { ++bought; }));
    // The driver's path begins with the root's name, "Dialogue", whereas the paths given to Part
    // leave it out.
    EXPECT_TRUE(UiTestDriver::Click("Dialogue/Panel/Buttons/Buy"));
    EXPECT_EQ(bought, 1);
    EXPECT_TRUE(UiTestDriver::Click("Dialogue/Panel/Music"));
    // The toggle started off, so a single click turns it on, and its check mark has to follow.
    EXPECT_TRUE(music.isOn());
    EXPECT_TRUE(check.IsEnabled());
}

// Separates three outcomes: a value that cannot be read leaves the default, a number out of range
// is moved to the nearest allowed one, and a missing RectTransform is supplied.
TEST_F(UiComponentsTest, BadWidgetFieldsAreWarningsNamingFileObjectAndField) {
    // The faults are spread over several children so that the object named in each warning can be
    // checked as well. "Centre" and "Middle" are strings, as enumerations may be, but they name no
    // value; 42 is a number outside the enumeration, and 1.5 is not whole.
    Write("prefabs/Broken", R"({
      "name": "Broken",
      "components": [{"type": "RectTransform"}, {"type": "Canvas", "sortingOrder": "top"}],
      "children": [
        {"name": "Panel", "components": [
          {"type": "RectTransform"}, {"type": "Image", "colour": "#FF0000", "fillAmount": "full", "sprite": "kept"}]},
        {"name": "Label", "components": [
          {"type": "RectTransform"}, {"type": "RtlText", "fontSize": 0, "alignment": "Centre", "text": "kept"}]},
        {"name": "Grid", "components": [
          {"type": "RectTransform"},
          {"type": "GridLayoutGroup", "childAlignment": 42, "startCorner": "Middle", "padding": {"left": 4, "inner": 2},
           "constraintCount": 0}]},
        {"name": "Volume", "components": [
          {"type": "RectTransform"},
          {"type": "Slider", "value": 12, "maxValue": 10, "fillRect": "Nowhere", "direction": 1.5}]},
        {"name": "Lonely", "components": [{"type": "Image"}]}
      ]
    })");
    // The template is enough here, since the test reads fields and the log and needs no layout or
    // clicks.
    GameObject* root = PrefabLoader::Load("prefabs/Broken");
    ASSERT_NE(root, nullptr);

    for (const char* line : {
             "prefabs/Broken: (root): Canvas.sortingOrder: wrong type (string); the default is kept",
             "prefabs/Broken: Panel: Image.colour: unknown field; ignored",
             "prefabs/Broken: Panel: Image.fillAmount: wrong type (string); the default is kept",
             "prefabs/Broken: Label: RtlText.fontSize: 0 is below 1; 1 is used",
             "prefabs/Broken: Label: RtlText.alignment: \"Centre\" names no text alignment",
             "prefabs/Broken: Grid: GridLayoutGroup.childAlignment: 42 is not one of UpperLeft, UpperCenter,",
             "prefabs/Broken: Grid: GridLayoutGroup.startCorner: \"Middle\" is not one of UpperLeft, UpperRight, "
             "LowerLeft, LowerRight",
             "prefabs/Broken: Grid: GridLayoutGroup.padding.inner: unknown field; ignored",
             "prefabs/Broken: Grid: GridLayoutGroup.constraintCount: 0 is below 1; 1 is used",
             "prefabs/Broken: Volume: Slider.value: 12 is outside 0..10; 10 is used",
             "prefabs/Broken: Volume: Slider.fillRect: reference \"Nowhere\" cannot be resolved",
             "prefabs/Broken: Volume: Slider.direction: wrong type (number); the default is kept",
             "prefabs/Broken: Lonely: Image: the object has no RectTransform; one is added with its defaults",
         }) {
        // Streaming the line into the failure message tells which of the expected warnings is
        // absent, as the loop gives them all the same source position.
        EXPECT_TRUE(runtime_.LogContains(line)) << line;
    }

    // What could be read is there; what could not keeps its default.
    EXPECT_EQ(Part<Image>(*root, "Panel").sprite(), "kept");
    // "full" is not a number, so the image keeps its default of 1, completely filled.
    EXPECT_FLOAT_EQ(Part<Image>(*root, "Panel").fillAmount(), 1.0f);
    EXPECT_EQ(Part<RtlText>(*root, "Label").text(), "kept");
    // "Centre" is no known alignment, so the text stays at its default, TopLeft.
    EXPECT_EQ(Part<RtlText>(*root, "Label").alignment(), TextAlignment::TopLeft);
    const GridLayoutGroup& grid = Part<GridLayoutGroup>(*root, "Grid");
    EXPECT_EQ(grid.childAlignment(), ChildAlignment::UpperLeft);
    EXPECT_EQ(grid.startCorner(), GridLayoutGroup::Corner::UpperLeft);
    // The unknown "inner" does not spoil its neighbour: "left" in the same padding object is still
    // applied.
    EXPECT_FLOAT_EQ(grid.padding().left, 4.0f);
    // Here 1 is the lower limit put in place of the file's 0.
    EXPECT_EQ(grid.constraintCount(), 1);
    const Slider& volume = Part<Slider>(*root, "Volume");
    // The file's 12 is cut to its own maxValue of 10, which again needs the bounds to be applied
    // first although "value" is listed ahead of them.
    EXPECT_FLOAT_EQ(volume.value(), 10.0f);
    EXPECT_FALSE(volume.fillRect());
    // A fraction cannot select an enumeration value, so 1.5 is refused, not rounded to 1 or 2.
    EXPECT_EQ(volume.direction(), Slider::Direction::LeftToRight);
    // Lonely lists an Image alone; the RectTransform it needs was added during loading.
    EXPECT_NE(root->FindChild("Lonely")->GetComponent<RectTransform>(), nullptr);
}

}  // namespace
}  // namespace engine::test
