/*
 * Creates game objects, switches them on and off or destroys them, and checks which variable
 * writes, responses and panel-stack changes follow. A Runtime is up before any variable or object
 * is made and stays alive for the whole test. The stack tests share a fixture whose hub registers
 * itself as the panel service when it awakes, so it has to exist before the first panel is
 * enabled. The last test leaves the hub out to show what a panel does without one.
 */
#include "engine/core/Debugger.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Runtime.h"
#include "engine/core/Services.h"
#include "game/foundation/BoolVarListener.h"
#include "game/foundation/OpenPanelStack.h"
#include "game/foundation/SetGameObjectVar.h"
#include "game/foundation/UiComponentObservable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game::test {
namespace {

TEST(BoolVarListenerTest, RunsTheResponseOfTheWrittenValueOnlyWhileEnabled) {
    engine::Runtime runtime;
    BoolVariable jackpot("JackpotEnabled", false);
    jackpot.OnLoad();
    std::vector<std::string> calls;
    engine::GameObject& object = engine::GameObject::Create("JackpotButton");
    object.AddComponent<BoolVarListener>(engine::Ref<BoolVariable>(jackpot),
                                         Response<>{engine::Action<>::Of([&] { calls.push_back("on"); })},
                                         Response<>{engine::Action<>::Of([&] { calls.push_back("off"); })});
    EXPECT_TRUE(calls.empty()) << "enabling alone runs nothing";
    jackpot.SetTrue();
    jackpot.SetFalse();
    // This write equals the value already held, yet it adds a second "off": the response follows
    // writes, not changes.
    jackpot.SetFalse();
    EXPECT_EQ(calls, (std::vector<std::string>{"on", "off", "off"}));

    object.SetActive(false);
    jackpot.SetTrue();
    // Still three calls, because the true written while the object was inactive ran no response.
    EXPECT_EQ(calls.size(), 3u);
    object.SetActive(true);
    EXPECT_EQ(jackpot.ListenerCount(), 1u) << "re-enabling does not register twice";
}

TEST(SetGameObjectVarTest, WritesItsObjectOnEveryEnable) {
    engine::Runtime runtime;
    GameobjectVariable current("CurrentPanel");
    current.OnLoad();
    int writes = 0;
    // Registered before the component is added, so the write made by that first enable is counted
    // too. The total of two is one write for adding and one for re-enabling; deactivating writes
    // nothing.
    current.AddListener(engine::Action<>::Keyed(&writes, 1, [&] { ++writes; }));
    engine::GameObject& panel = engine::GameObject::Create("Shop");
    panel.AddComponent<SetGameObjectVar>(engine::Ref<GameobjectVariable>(current), engine::Ref<engine::GameObject>(panel));
    EXPECT_EQ(current.RuntimeValue().Get(), &panel);
    panel.SetActive(false);
    panel.SetActive(true);
    EXPECT_EQ(writes, 2);
}

class PanelTest : public ::testing::Test {
protected:
    // The new object is active, so adding the component enables it at once and pushes it on the
    // hub's stack. The order of AddPanel calls is therefore the stack order, with the last panel
    // on top.
    UiComponentObservable& AddPanel(const std::string& name) {
        return engine::GameObject::Create(name).AddComponent<UiComponentObservable>();
    }

    // The panel-hub service, as the main interface will be.
    struct Hub final : engine::ComponentOf<Hub>, OpenPanelStack {
        void Awake() override { engine::Services::Register<IPanelHub>(*this); }
    };

    // Has to stay above hub: members are initialised in declaration order, and hub's initialiser
    // already creates a game object.
    engine::Runtime runtime;
    Hub& hub = engine::GameObject::Create("MainInterface").AddComponent<Hub>();
};

TEST_F(PanelTest, EnablingPushesAndDisablingTakesThatPanelOff) {
    UiComponentObservable& shop = AddPanel("Shop");
    UiComponentObservable& settings = AddPanel("Settings");
    // Compared with the Enabled flag instead of true, so the test holds whether or not development
    // lines are logged.
    EXPECT_EQ(runtime.LogContains("Shop- pushed"), engine::Debugger::Enabled) << "a development log line";
    EXPECT_EQ(hub.Top(), &settings);
    EXPECT_EQ(hub.Panels().Count(), 2);

    shop.gameObject().SetActive(false);
    EXPECT_EQ(runtime.LogContains("Panel Closed"), engine::Debugger::Enabled);
    EXPECT_EQ(hub.Top(), &settings) << "closing the panel under the top leaves the top open";
    EXPECT_EQ(hub.OpenPanels(), (std::vector<UiComponentObservable*>{&settings}));
    settings.gameObject().SetActive(false);
    EXPECT_EQ(hub.Panels().Count(), 0);
}

TEST_F(PanelTest, APanelThatIsNotOnTheStackIsLoggedAndTheStackKept) {
    UiComponentObservable& shop = AddPanel("Shop");
    UiComponentObservable& settings = AddPanel("Settings");
    settings.gameObject().SetActive(false);
    // Settings already left the stack when its object was deactivated, so this repeats its close.
    // Popping the top without matching the panel would wrongly take Shop off here.
    hub.UiComponentDisabled(settings);
    EXPECT_TRUE(runtime.LogContains("Settings closed but was not on it"));
    EXPECT_EQ(hub.Top(), &shop);
}

TEST_F(PanelTest, ADestroyedPanelLeavesTheStack) {
    UiComponentObservable& shop = AddPanel("Shop");
    UiComponentObservable& settings = AddPanel("Settings");
    // No frame runs between this call and the check, so the panel has to leave the stack within
    // Destroy itself.
    engine::Destroy(shop.gameObject());
    EXPECT_EQ(hub.OpenPanels(), (std::vector<UiComponentObservable*>{&settings}));
    engine::Destroy(settings.gameObject());
    EXPECT_EQ(hub.Panels().Count(), 0);
}

TEST_F(PanelTest, CloseRunsTheConfiguredActionOnlyWhenItHasALiveTarget) {
    struct Target : engine::ComponentOf<Target> {
        int closes = 0;
        void Close() { ++closes; }
    };
    engine::GameObject& owner = engine::GameObject::Create("Owner");
    Target& target = owner.AddComponent<Target>();

    UiComponentObservable& withAction = AddPanel("Popup");
    // Bound to a component, this action has a target whose life can be tested, which the lambda
    // given to Inventory below lacks.
    withAction.CustomeOnClosedAction.push_back(engine::Action<>(&target, &Target::Close));
    withAction.ObjectOnClose();
    EXPECT_EQ(target.closes, 1);
    EXPECT_TRUE(withAction.gameObject().activeSelf()) << "the configured action replaces deactivation";

    UiComponentObservable& targetless = AddPanel("Inventory");
    // An action made with Of has no target, so the close falls back to deactivating the panel's
    // object.
    targetless.CustomeOnClosedAction.push_back(engine::Action<>::Of([] {}));
    targetless.ObjectOnClose();
    EXPECT_FALSE(targetless.gameObject().activeSelf());

    // The target sits on another object than the panel, so the panel outlives it. The panel is
    // also still active after its first close, which leaves the fallback something to deactivate.
    engine::DestroyImmediate(owner);
    withAction.ObjectOnClose();
    EXPECT_FALSE(withAction.gameObject().activeSelf()) << "a destroyed target counts as none";
}

TEST(PanelHubTest, WithoutAHubAPanelJoinsNoStackAndSaysSoOnce) {
    engine::Runtime runtime;
    engine::GameObject& shop = engine::GameObject::Create("Shop");
    shop.AddComponent<UiComponentObservable>();
    shop.SetActive(false);
    // One line for the enable and the disable together, not one for each.
    EXPECT_EQ(runtime.LogCount("no game::IPanelHub is registered"), 1u);
}

}  // namespace
}  // namespace game::test
