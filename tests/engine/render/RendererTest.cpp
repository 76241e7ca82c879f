/*
 * Draws small scenes offscreen and compares single pixels of the result with the colours they
 * should have. Each test builds game objects with the Make helpers, calls Draw, which renders a
 * frame, saves it as a PNG and loads it back, and then samples the picture through At. Meshes and
 * sprites are seen through cameras, while the interface tests need only a canvas. The label tests
 * look at the text cache's counters instead of pixels. Where no offscreen OpenGL can be had, the
 * fixture skips its tests.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RtlText.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace engine {
namespace {

// A tenth of the reference screen: every canvas unit is a tenth of a pixel.
constexpr glm::ivec2 kFrame{108, 192};
// Where nothing is drawn (the renderer's clear colour).
constexpr glm::ivec3 kBackground{28, 33, 46};

// Ordinary alpha blending in 0 to 255 colours, rounded to whole levels. White at alpha 0.25 over
// the background's red of 28 gives 63.75 + 21 = 84.75, so 85.
glm::ivec3 Mix(glm::ivec3 over, glm::ivec3 under, float alpha) {
    return glm::ivec3(glm::round(glm::vec3(over) * alpha + glm::vec3(under) * (1.0f - alpha)));
}

class RendererTest : public testing::Test {
protected:
    void SetUp() override {
        runtime_.AddModule(std::make_unique<InputSystem>(Canvas::kReferenceResolution));
        std::string error;
        auto renderer = Renderer::Offscreen(kFrame, error);
        // A skip in SetUp also keeps the test body from running, so tests can use `renderer_`
        // without checking it for null.
        if (!renderer) GTEST_SKIP() << "no offscreen OpenGL here: " << error;
        // The runtime takes ownership; `renderer_` only borrows the module.
        renderer_ = &runtime_.AddModule(std::move(renderer));
        // The process id keeps test processes that run at the same time from overwriting each
        // other's picture.
        shot_ = std::filesystem::path(testing::TempDir()) / ("renderer-test-" + std::to_string(getpid()) + ".png");
    }

    // Removing a file that does not exist is no error, so tests that never save a picture pass
    // here as well.
    void TearDown() override { std::filesystem::remove(shot_); }

    // Draws a frame and reads back its pixels.
    void Draw() {
        renderer_->DrawFrame();
        ASSERT_TRUE(renderer_->SaveScreenshot(shot_));
        int width = 0;
        int height = 0;
        int channels = 0;
        // The final 3 asks for RGB whatever the file holds, so the pixels are three bytes each;
        // `channels` receives the file's own count and is not used.
        unsigned char* pixels = stbi_load(shot_.c_str(), &width, &height, &channels, 3);
        ASSERT_NE(pixels, nullptr);
        ASSERT_EQ(glm::ivec2(width, height), kFrame);
        // Copied before stbi_image_free releases the decoder's buffer.
        pixels_.assign(pixels, pixels + static_cast<std::size_t>(width * height * 3));
        stbi_image_free(pixels);
    }

    // The pixel at fractions of the frame, x from the left, y from the top.
    glm::ivec3 At(float fx, float fy) const {
        // Scaled by the size less one, so that 1.0 is the last pixel and not one past it: 0.5
        // gives x = 53 and y = 95.
        const int x = static_cast<int>(fx * (kFrame.x - 1));
        const int y = static_cast<int>(fy * (kFrame.y - 1));
        const std::size_t at = static_cast<std::size_t>((y * kFrame.x + x) * 3);
        return {pixels_[at], pixels_[at + 1], pixels_[at + 2]};
    }

    // Two levels of slack absorb rounding: a colour of 0.5 is 127.5 of 255 and may come out as 127
    // or 128.
    static void ExpectColour(glm::ivec3 actual, glm::ivec3 expected, const char* what) {
        EXPECT_NEAR(actual.r, expected.r, 2) << what;
        EXPECT_NEAR(actual.g, expected.g, 2) << what;
        EXPECT_NEAR(actual.b, expected.b, 2) << what;
    }

    GameObject& MakeCamera() {
        GameObject& object = GameObject::Create("Main Camera");
        object.SetTag(Camera::kMainCameraTag);
        // Five units back along z and not turned, so that an object left at the origin is in the
        // middle of the view.
        object.transform().SetPosition({0.0f, 0.0f, -5.0f});
        object.AddComponent<Camera>();
        return object;
    }

    MeshRenderer& MakeBox(glm::vec4 colour) {
        MeshRenderer& box = GameObject::Create("Box").AddComponent<MeshRenderer>();
        box.colour = colour;
        return box;
    }

    GameObject& MakeCanvas() {
        GameObject& object = GameObject::Create("Canvas");
        object.AddComponent<RectTransform>();
        object.AddComponent<Canvas>();
        return object;
    }

    // A rectangle of `size` canvas units whose centre sits `offset` from its parent's.
    RectTransform& MakeRect(GameObject& parent, glm::vec2 offset, glm::vec2 size) {
        RectTransform& rect = GameObject::Create("Rect", &parent).AddComponent<RectTransform>();
        rect.SetAnchoredPosition(offset);
        rect.SetSizeDelta(size);
        return rect;
    }

    // An image needs no colour or picture set to draw as solid white. By default it covers the
    // whole canvas.
    Image& MakeWhiteImage(GameObject& parent, glm::vec2 offset = {0, 0}, glm::vec2 size = Canvas::kReferenceResolution) {
        return MakeRect(parent, offset, size).gameObject().AddComponent<Image>();
    }

    Runtime runtime_;
    Renderer* renderer_ = nullptr;
    std::filesystem::path shot_;
    std::vector<unsigned char> pixels_;
};

TEST_F(RendererTest, AnEmissiveMeshShowsItsOwnColourAndNothingElseIsDrawn) {
    MakeCamera();
    MakeBox({1.0f, 0.5f, 0.0f, 1.0f}).emissive = true;
    Draw();
    ExpectColour(At(0.5f, 0.5f), {255, 128, 0}, "the box, unlit");
    ExpectColour(At(0.02f, 0.02f), kBackground, "around it");
}

TEST_F(RendererTest, OnlyActiveEnabledMeshesSeenByTheMainCameraAreDrawn) {
    MakeCamera();
    MeshRenderer& box = MakeBox({1.0f, 0.0f, 0.0f, 1.0f});
    box.emissive = true;
    // The component's switch and the object's are tried one at a time, each against an otherwise
    // drawable box. The last draw shows that neither change is lasting.
    box.SetEnabled(false);
    Draw();
    ExpectColour(At(0.5f, 0.5f), kBackground, "a disabled mesh");
    box.SetEnabled(true);
    box.gameObject().SetActive(false);
    Draw();
    ExpectColour(At(0.5f, 0.5f), kBackground, "an inactive object");
    box.gameObject().SetActive(true);
    Draw();
    ExpectColour(At(0.5f, 0.5f), {255, 0, 0}, "back on");
}

TEST_F(RendererTest, ALitSurfaceKeepsItsHue) {
    MakeCamera();
    MakeBox({0.8f, 0.2f, 0.2f, 1.0f});
    Draw();
    const glm::ivec3 lit = At(0.5f, 0.5f);
    // Shading may darken the colour but should scale its channels together. The surface has four
    // times as much red as green; asking for twice leaves room for the lighting, and green and
    // blue start equal, so they stay close.
    EXPECT_GT(lit.r, 2 * lit.g);
    EXPECT_NEAR(lit.g, lit.b, 3);
    EXPECT_GT(lit.r, 60) << "lit, not black";
}

// A board over the table: an orthographic camera above the table's draws only the board's
// layer, and the table's camera leaves that layer out.
TEST_F(RendererTest, AnOrthographicCameraDrawsItsLayerOverTheTable) {
    constexpr int kBoardLayer = 8;
    GameObject& table = MakeCamera();
    table.GetComponent<Camera>()->SetCullingMask(~(1u << kBoardLayer));
    MeshRenderer& felt = MakeBox({1.0f, 0.0f, 0.0f, 1.0f});
    felt.emissive = true;
    // Large enough to fill the table camera's view, so a pixel that no sprite covers is red and
    // not the background.
    felt.size = {10.0f, 10.0f, 0.1f};
    GameObject& board = GameObject::Create("Board Camera");
    board.transform().SetPosition({0.0f, 0.0f, -10.0f});
    Camera& camera = board.AddComponent<Camera>();
    camera.SetOrthographic(true);
    // Half the height seen, so the view spans -1 to 1 in y and, at the frame's aspect of 0.5625,
    // about -0.56 to 0.56 in x.
    camera.SetOrthographicSize(1.0f);
    camera.SetDepth(1.0f);
    camera.SetCullingMask(1u << kBoardLayer);
    const auto sprite = [](glm::vec2 at, glm::vec2 size, glm::vec4 colour, int order) {
        GameObject& object = GameObject::Create("Sprite");
        object.SetLayer(kBoardLayer);
        // In front of the felt for both cameras, so a sprite missing from the picture was left out
        // by its layer or the view, not hidden behind the table.
        object.transform().SetPosition({at, -1.0f});
        SpriteRenderer& renderer = object.AddComponent<SpriteRenderer>();
        renderer.size = size;
        renderer.color = colour;
        renderer.sortingOrder = order;
    };
    // Made first, drawn last: its order is higher.
    sprite({0.0f, 0.0f}, {0.4f, 0.4f}, {0.0f, 0.0f, 1.0f, 1.0f}, 1);
    sprite({0.0f, 0.0f}, {0.6f, 1.0f}, {0.0f, 1.0f, 0.0f, 1.0f}, 0);
    // Beyond the board camera's view, in the table camera's.
    sprite({1.0f, 0.0f}, {0.3f, 0.3f}, {1.0f, 1.0f, 0.0f, 1.0f}, 0);
    Draw();
    ExpectColour(At(0.5f, 0.5f), {0, 0, 255}, "the higher sorting order on top");
    // (0.5 - 0.35) * 2 = 0.3 units above the centre: past the blue sprite, which ends at 0.2, and
    // within the green one, which ends at 0.5. The next sample, at 0.8, is above both.
    ExpectColour(At(0.5f, 0.35f), {0, 255, 0}, "the board sprite, at the orthographic camera's scale");
    ExpectColour(At(0.5f, 0.1f), {255, 0, 0}, "the table around the board");
    // Where the table camera would show the yellow sprite: 4 units away its view is about 1.3 wide
    // to each side, and 0.5 + 0.5 * 1 / 1.3 is about 0.885.
    ExpectColour(At(0.885f, 0.5f), {255, 0, 0}, "a board sprite the table camera leaves out");
    // The board camera carries no tag, so a higher depth does not make it the main one.
    EXPECT_EQ(Camera::main(), table.GetComponent<Camera>());
}

TEST_F(RendererTest, CanvasGroupsMultiplyTheirAlphaDownTheTree) {
    GameObject& canvas = MakeCanvas();
    canvas.AddComponent<CanvasGroup>().SetAlpha(0.5f);
    GameObject& inner = MakeRect(canvas, {0, 0}, Canvas::kReferenceResolution).gameObject();
    CanvasGroup& innerGroup = inner.AddComponent<CanvasGroup>();
    innerGroup.SetAlpha(0.5f);
    MakeWhiteImage(inner);
    Draw();
    ExpectColour(At(0.5f, 0.5f), Mix({255, 255, 255}, kBackground, 0.25f), "half of half");
    // The canvas's group stays at 0.5, so pure white can only come from leaving it out of the
    // product.
    innerGroup.SetIgnoreParentGroups(true);
    innerGroup.SetAlpha(1.0f);
    Draw();
    ExpectColour(At(0.5f, 0.5f), {255, 255, 255}, "a group that ignores its parents");
}

TEST_F(RendererTest, AMaskClipsItsSubtreeToItsRectangle) {
    GameObject& canvas = MakeCanvas();
    // The left half of the screen masks a child that covers the whole screen.
    GameObject& mask = MakeRect(canvas, {-270, 0}, {540, 1920}).gameObject();
    mask.AddComponent<RectMask>();
    // The mask's centre is at -270, so an offset of 270 puts the child's centre back on the
    // canvas's and half of the child beyond the mask.
    MakeWhiteImage(mask, {270, 0});
    // After the masked subtree, a sibling draws unclipped.
    MakeWhiteImage(canvas, {0, -860}, {1080, 200}).SetColor({0, 1, 0, 1});
    Draw();
    ExpectColour(At(0.25f, 0.3f), {255, 255, 255}, "inside the mask");
    ExpectColour(At(0.75f, 0.3f), kBackground, "outside the mask");
    ExpectColour(At(0.75f, 0.97f), {0, 255, 0}, "the sibling after it");
}

TEST_F(RendererTest, FillAmountShowsTheLeftPart) {
    MakeWhiteImage(MakeCanvas()).SetFillAmount(0.5f);
    Draw();
    ExpectColour(At(0.25f, 0.5f), {255, 255, 255}, "filled");
    ExpectColour(At(0.75f, 0.5f), kBackground, "beyond the fill");
}

TEST_F(RendererTest, ControlsTintTheirGraphicWhenDisabled) {
    Image& image = MakeWhiteImage(MakeCanvas());
    Button& button = image.gameObject().AddComponent<Button>();
    Draw();
    ExpectColour(At(0.5f, 0.5f), {255, 255, 255}, "a button that can be pressed");
    button.SetInteractable(false);
    Draw();
    const glm::vec4 tint = InterfaceRenderer::kDisabledTint;
    // The image is white, so the tint alone gives the colour, blended by its own alpha. Taking it
    // from the constant keeps the check valid when the tint is changed.
    ExpectColour(At(0.5f, 0.5f), Mix(glm::ivec3(glm::round(glm::vec3(tint) * 255.0f)), kBackground, tint.a), "disabled");
}

TEST_F(RendererTest, AnUnchangedLabelUploadsItsTextureOnce) {
    GameObject& label = MakeRect(MakeCanvas(), {0, 0}, {900, 300}).gameObject();
    RtlText& text = label.AddComponent<RtlText>();
    text.SetText("Coins 1200");
    text.SetFontSize(120.0f);
    const TextTextureCache& textures = renderer_->interface().textTextures();
    Draw();
    // The first draw has to upload the label's bitmap, so a count of zero means that no font was
    // found and the rest cannot be tested.
    if (textures.uploads() == 0) GTEST_SKIP() << "no font to draw with (fonts-noto-core)";
    Draw();
    Draw();
    EXPECT_EQ(textures.uploads(), 1u);
    // Of three draws, the first uploads and the other two find the bitmap in the cache.
    EXPECT_EQ(textures.hits(), 2u);
    text.SetText("Coins 1210");
    Draw();
    EXPECT_EQ(textures.uploads(), 2u) << "new text, new bitmap";
}

// An image that preserves its aspect shows its picture whole, centred, at the largest size
// that fits (a dialogue's icon was drawn stretched to its box).
TEST(InterfaceRendererTest, APreservedAspectFitsThePictureInItsBox) {
    struct Case {
        glm::ivec2 picture;
        Rect expected;
    };
    const Rect box{{100.0f, 200.0f}, {400.0f, 400.0f}};
    // The smaller of the two scales decides. For 256 x 48, 400 / 256 = 1.5625 gives 400 x 75, and
    // (400 - 75) / 2 = 162.5 moves it down to y = 362.5. For 48 x 96 the height decides, giving
    // 200 x 400. A picture with no width has no aspect, so the box comes back unchanged.
    const Case cases[] = {
        {{256, 48}, {{100.0f, 362.5f}, {400.0f, 75.0f}}},
        {{48, 96}, {{200.0f, 200.0f}, {200.0f, 400.0f}}},
        {{64, 64}, box},
        {{0, 64}, box},
    };
    for (const Case& c : cases) {
        const Rect fitted = InterfaceRenderer::Fitted(box, c.picture);
        EXPECT_EQ(fitted.position, c.expected.position) << c.picture.x << "x" << c.picture.y;
        EXPECT_EQ(fitted.size, c.expected.size) << c.picture.x << "x" << c.picture.y;
    }
}

// A popup scaling in scales its labels as a picture: the text keeps its layout (no new
// wrapping as the box shrinks) and its bitmap, drawn smaller.
TEST_F(RendererTest, ALabelScalesWithItsWidgetWithoutBeingLaidOutAgain) {
    GameObject& panel = MakeRect(MakeCanvas(), {0, 0}, {900, 300}).gameObject();
    GameObject& label = MakeRect(panel, {0, 0}, {900, 300}).gameObject();
    RtlText& text = label.AddComponent<RtlText>();
    text.SetText("Release the ball");
    text.SetFontSize(120.0f);
    const TextTextureCache& textures = renderer_->interface().textTextures();
    Draw();
    if (textures.uploads() == 0) GTEST_SKIP() << "no font to draw with (fonts-noto-core)";
    // The scale is set on the parent, so the label's own rectangle stays 900 x 300 units. Laying
    // out by the size on the screen would wrap the text anew and upload a second bitmap.
    panel.transform().SetLocalScale({0.4f, 0.4f, 1.0f});
    Draw();
    EXPECT_EQ(textures.uploads(), 1u) << "the same text in the same box";
    panel.transform().SetLocalScale({0.0f, 0.0f, 1.0f});
    Draw();
    EXPECT_EQ(textures.uploads(), 1u) << "a label scaled to nothing draws nothing";
}

TEST_F(RendererTest, AScreenshotBeforeAnyFrameDrawsOne) {
    MakeCamera();
    MakeBox({0.0f, 0.0f, 1.0f, 1.0f}).emissive = true;
    // No DrawFrame has run yet, so the screenshot has to render the scene itself.
    ASSERT_TRUE(renderer_->SaveScreenshot(shot_));
    EXPECT_TRUE(std::filesystem::exists(shot_));
    // The failure is reported by the return value and a log entry.
    EXPECT_FALSE(renderer_->SaveScreenshot("/nonexistent-folder/shot.png")) << "an unwritable path is refused";
    EXPECT_TRUE(runtime_.LogContains("no screenshot"));
}

}  // namespace
}  // namespace engine
