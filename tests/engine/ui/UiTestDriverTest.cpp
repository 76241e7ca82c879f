/*
 * Checks the driver that clicks interface objects by path and the dump that describes the open
 * interface as JSON. The fixture builds a low canvas with a shop button and a higher one with a
 * settings panel, and counts the clicks each button hears. A successful click has to reach its
 * button's own handler; a refused one has to return false, log the reason and leave both counts at
 * zero. The dump test then compares the listed panels and widgets with the same tree.
 */
#include "UiFixture.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RtlText.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiDump.h"
#include "engine/ui/UiTestDriver.h"

#include <functional>

namespace engine {
namespace {

// A HUD canvas with a shop button, and a popup canvas with a settings panel holding a
// close button and a title.
class UiTestDriverTest : public UiTest {
public:
    // These three are public because the arranging lambdas in the case table are not members of
    // the fixture and could not reach protected ones.
    GameObject& panel() { return *panel_; }
    Button& close() { return *close_; }
    // The image fills the 1080 x 1920 screen on the canvas with sorting order 5, so it lies over
    // everything on the Hud canvas, whose order is 0.
    void CoverWithBackdrop() { MakeImage("Backdrop", *popups_, {0, 0}, {1080, 1920}); }

protected:
    UiTestDriverTest() {
        GameObject& hud = MakeCanvas("Hud");
        // The button spans y from -650 to -550 around the screen centre, below the settings panel,
        // which ends at -300, so the open panel does not cover it.
        shop_ = &MakeButton("Shop", hud, {0, -600}, {200, 100}, shopClicks_);
        popups_ = &MakeCanvas("Popups", 5);
        panel_ = &MakeRect("Settings", *popups_, {0, 0}, {600, 600}).gameObject();
        // The button starts at x 210 and the title ends at x 200, so the two never overlap and the
        // title cannot take the click.
        close_ = &MakeButton("Close", *panel_, {250, 250}, {80, 80}, closeClicks_);
        RtlText& title = MakeRect("Title", *panel_, {0, 200}, {400, 80}).gameObject().AddComponent<RtlText>();
        title.SetText("Settings");
        title.SetAlignment(TextAlignment::TopRight);
        // Stays inactive so that the dump test can show that a closed panel is left out.
        MakeRect("Rewards", *popups_, {0, 0}, {10, 10}).gameObject().SetActive(false);
    }

    // The buttons' handlers hold references to these counters, so the counters must outlive any
    // click.
    int shopClicks_ = 0;
    int closeClicks_ = 0;
    Button* shop_ = nullptr;
    Button* close_ = nullptr;
    GameObject* popups_ = nullptr;
    GameObject* panel_ = nullptr;
};

TEST_F(UiTestDriverTest, ClicksByPathAsAPlayerWould) {
    EXPECT_TRUE(UiTestDriver::Click("Popups/Settings/Close"));
    EXPECT_TRUE(UiTestDriver::Click("Hud/Shop"));
    EXPECT_EQ(closeClicks_, 1);
    EXPECT_EQ(shopClicks_, 1);
    EXPECT_EQ(events_.PressedObject(UiTestDriver::kFingerId), nullptr) << "the driver lets go after its click";
}

// `arrange` is a plain function pointer, so its lambdas cannot capture and get the fixture as an
// argument. `reason` is only a part of the expected log line.
struct RefusalCase {
    const char* what;
    const char* path;
    void (*arrange)(UiTestDriverTest&);
    const char* reason;
};

class UiTestDriverRefusal : public UiTestDriverTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(UiTestDriverRefusal, FailsWithALogLineAndClicksNothing) {
    const RefusalCase& c = GetParam();
    // Runs on the finished tree, just before the click, so each case differs from the clickable
    // state by one change at most.
    c.arrange(*this);
    EXPECT_FALSE(UiTestDriver::Click(c.path)) << c.what;
    EXPECT_TRUE(runtime_.LogContains(c.reason)) << c.what << ": " << runtime_.RecentLog().back().line;
    // Counts only go up from zero, so a sum of zero means that neither button was clicked.
    EXPECT_EQ(closeClicks_ + shopClicks_, 0) << c.what;
}

// The two group cases put the canvas group on the panel, not on the button, so they show that a
// parent's group counts and that the message names the object that holds it.
INSTANTIATE_TEST_SUITE_P(
    Cases, UiTestDriverRefusal,
    ::testing::Values(
        RefusalCase{"missing", "Hud/Nothing", [](UiTestDriverTest&) {}, "'Hud/Nothing': there is no such object"},
        RefusalCase{"not a control", "Popups/Settings/Title", [](UiTestDriverTest&) {}, "has no button"},
        RefusalCase{"inactive", "Popups/Settings/Close", [](UiTestDriverTest& test) { test.panel().SetActive(false); },
                    "it is inactive"},
        RefusalCase{"non-interactable", "Popups/Settings/Close",
                    [](UiTestDriverTest& test) { test.close().SetInteractable(false); }, "is not interactable"},
        RefusalCase{"group not interactable", "Popups/Settings/Close",
                    [](UiTestDriverTest& test) { test.panel().AddComponent<CanvasGroup>().SetInteractable(false); },
                    "non-interactable by the canvas group on 'Popups/Settings'"},
        RefusalCase{"group blocks no raycasts", "Popups/Settings/Close",
                    [](UiTestDriverTest& test) { test.panel().AddComponent<CanvasGroup>().SetBlocksRaycasts(false); },
                    "blocked by the canvas group on 'Popups/Settings'"},
        RefusalCase{"covered by a popup", "Hud/Shop", [](UiTestDriverTest& test) { test.CoverWithBackdrop(); },
                    "is covered by 'Popups/Backdrop'"}));

TEST_F(UiTestDriverTest, DumpListsOpenPanelsWithTheirWidgets) {
    // A control that cannot be used must still be listed, with its state.
    close_->SetInteractable(false);
    const nlohmann::ordered_json panels = UiDump::OpenPanels();

    // Stops the test on a wrong count, as the lines below index into the array.
    ASSERT_EQ(panels.size(), 2u) << panels.dump();
    EXPECT_EQ(panels[0]["path"], "Hud/Shop");
    EXPECT_EQ(panels[1]["path"], "Popups/Settings") << "drawn later, listed later; inactive children left out";
    const auto& widgets = panels[1]["widgets"];
    ASSERT_EQ(widgets.size(), 2u) << widgets.dump();
    EXPECT_EQ(widgets[0]["path"], "Popups/Settings/Close");
    EXPECT_EQ(widgets[0]["Button"]["interactable"], false);
    EXPECT_TRUE(widgets[0].contains("Image"));
    EXPECT_EQ(widgets[1]["RtlText"]["text"], "Settings");
    EXPECT_EQ(widgets[1]["RtlText"]["alignment"], "TopRight");

    // Reading one object by path gives the same JSON as its entry in the dump, so the two cannot
    // drift apart.
    EXPECT_EQ(UiTestDriver::Read("Popups/Settings/Title"), widgets[1]);
    EXPECT_TRUE(UiTestDriver::Read("Nowhere").is_null());
}

}  // namespace
}  // namespace engine
