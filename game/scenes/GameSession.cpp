/*
 * Drives one run of the game from outside. The constructor installs the runtime and applies the
 * config's language, edition, clock address and start-up answers before a scene loads; Start or
 * StartAtGameScene then loads one, and Frame moves it on. Between frames the caller can inject
 * input, set variables, ads and autoplay, or read the state. Variable and ads text is parsed
 * before it takes effect, and a refusal ends in a log line and false. Close quits the run and
 * saves it.
 */
#include "game/scenes/GameSession.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneSystem.h"
#include "engine/core/Services.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiTestDriver.h"
#include "game/ads/AdsCommand.h"
#include "game/ads/AdsManager.h"
#include "game/foundation/AssetRegistry.h"
#include "game/foundation/BoolVariable.h"
#include "game/foundation/FloatVariable.h"
#include "game/foundation/IntVariable.h"
#include "game/foundation/StringVariable.h"
#include "game/localization/LocalizationManager.h"
#include "game/powerups/PowerUpManager.h"
#include "game/rozerov/Handle.h"
#include "game/rozerov/RozerovGameManager.h"
#include "game/scenes/AutoPlayer.h"
#include "game/scenes/GameRuntime.h"
#include "game/scenes/MainGameScene.h"
#include "game/scenes/SceneCatalog.h"
#include "game/scenes/StartupAnswers.h"
#include "game/scenes/StateDump.h"
#include "game/services/IChests.h"
#include "game/services/ISavedGame.h"
#include "game/startup/MainLoadingManager.h"
#include "game/startup/Network.h"
#include "game/startup/PlatformManager.h"
#include "services/ads/TestAdNetwork.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <type_traits>

namespace game {
namespace {
// Takes the text only when the number fills it to the end: "12" gives 12, while "12abc" stops
// after two characters and gives nothing. Empty text, leading spaces, a leading plus and values
// out of T's range are refused too, as from_chars does not accept them.
template <class T>
std::optional<T> ParseValue(std::string_view text) {
    T value{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    // from_chars reads "inf" and "nan" as valid floating-point values, so they are turned away
    // here.
    if constexpr (std::is_floating_point_v<T>) {
        if (!std::isfinite(value)) return std::nullopt;
    }
    return value;
}

template <>
std::optional<bool> ParseValue<bool>(std::string_view text) {
    if (text == "true") return true;
    if (text == "false") return false;
    return std::nullopt;
}

template <>
std::optional<std::string> ParseValue<std::string>(std::string_view text) {
    return std::string(text);
}

// The variable's ValueType picks the parser. An empty result means the text fits, otherwise it is
// the reason it does not. With `write` false nothing changes, so a check and a real write share
// the same rules.
template <class V>
std::optional<std::string> WriteAs(V& variable, std::string_view text, bool write, std::string_view expected) {
    auto value = ParseValue<typename V::ValueType>(text);
    if (!value) return fmt::format("{} takes {}", variable.name(), expected);
    if (write) variable.SetRuntimeValue(std::move(*value));
    return std::nullopt;
}

// Reads `text` as the asset's value and, with `write`, writes it; gives why it cannot.
std::optional<std::string> Write(DataAsset& asset, std::string_view text, bool write) {
    if (auto* flag = dynamic_cast<BoolVariable*>(&asset)) return WriteAs(*flag, text, write, "true or false");
    if (auto* whole = dynamic_cast<IntVariable*>(&asset)) return WriteAs(*whole, text, write, "a whole number");
    if (auto* number = dynamic_cast<FloatVariable*>(&asset)) return WriteAs(*number, text, write, "a finite number");
    if (auto* words = dynamic_cast<StringVariable*>(&asset)) return WriteAs(*words, text, write, "a text");
    return fmt::format("{} is a {}, which a script cannot set", asset.name(), asset.TypeName());
}
}  // namespace

// config_ is declared before runtime_ in the class and so is filled first; the runtime's seed is
// read from it, as the `config` parameter has been moved from by then. Install has to come before
// the rest of the body, because the input system and the localization manager exist only after it.
GameSession::GameSession(GameConfig config)
    : config_(std::move(config)), runtime_(std::make_unique<engine::Runtime>(config_.seed)) {
    GameRuntime::Install(*runtime_, config_);
    input_ = runtime_->FindModule<engine::InputSystem>();
    if (!config_.language.empty()) SelectLanguage(config_.language);
    PlatformManager::SetTargetPlatformForRun(config_.edition);
    if (!config_.clockUrl.empty()) Network::SetWorldClockAddressForRun(config_.clockUrl);
    if (config_.accountAnswer != AccountStatus::None || config_.answerPanels) AddStartupAnswers();
}

// Defined here because the header only forward-declares engine::Runtime, and the unique_ptr needs
// the full type to delete it.
GameSession::~GameSession() = default;

// The manager woke with the services and read the stored language; no scene has loaded, so
// every label starts in the chosen one.
void GameSession::SelectLanguage(const std::string& language) {
    LocalizationManager* manager = LocalizationManager::Instance();
    if (!manager) {
        engine::Log::Error("Game session: no localization manager; the language stays as stored");
        return;
    }
    manager->SelectLanguageInLoading(language);
}

// A developer tool, not part of the game: it survives scene loads, so a restart is answered
// too.
void GameSession::AddStartupAnswers() {
    engine::GameObject& tools = engine::GameObject::Create("StartupAnswers");
    StartupAnswers& answers = tools.AddComponent<StartupAnswers>();
    answers._account = config_.accountAnswer;
    answers._answerPopups = config_.answerPanels;
    // With no language in the config the component keeps its own default.
    if (!config_.language.empty()) answers._language = config_.language;
    engine::DontDestroyOnLoad(tools);
}

void GameSession::Start() {
    runtime_->scenes().Load(SceneCatalog::kLoading, engine::LoadSceneMode::Single, false);
    runtime_->Frame(0.0f);
}

void GameSession::StartAtGameScene() {
    runtime_->scenes().Load(SceneCatalog::kMainGame, engine::LoadSceneMode::Single, false);
    runtime_->Frame(0.0f);
    // Runs after the frame, so that the scene's objects are there to hear the events it raises.
    MainGameScene::StartPlay();
}

void GameSession::Frame(float realDeltaSeconds) { runtime_->Frame(realDeltaSeconds); }

// Both tests are needed: the game scene can be active while the start-up is still loading, and
// there may be no active scene at all.
bool GameSession::Playing() const {
    const engine::Scene* active = runtime_->scenes().Active();
    return !MainLoadingManager::Loading() && active && active->buildIndex() == SceneCatalog::kMainGame;
}

bool GameSession::Backgrounded(std::string_view what) const {
    if (!runtime_->ApplicationPaused()) return false;
    engine::Log::Warning("Game session: the application is in the background; {} is not taken", what);
    return true;
}

// On a 1000 by 2000 screen the fraction (0.25, 0.1) lands at x = 250 and y = 0.9 * 2000 = 1800,
// near the top.
void GameSession::TouchDown(glm::vec2 fraction, int finger) {
    if (Backgrounded("a touch")) return;
    glm::vec2 size = input_->screenSize();
    // Fractions count from the top; the screen's pixels count from the bottom.
    input_->InjectTouchDown(finger, {fraction.x * size.x, (1.0f - fraction.y) * size.y});
}

void GameSession::TouchUp(int finger) { input_->InjectTouchUp(finger); }

bool GameSession::Click(std::string_view path) {
    if (Backgrounded("a click")) return false;
    return engine::UiTestDriver::Click(path);
}

void GameSession::BackKey() {
    if (Backgrounded("the back key")) return;
    input_->InjectBackKey();
}

void GameSession::SetBackground(bool background) { runtime_->SetApplicationPaused(background); }

void GameSession::MoveClock(std::int64_t seconds) { Network::MoveClock(seconds); }

// Quit comes first so that rewards it credits are part of what is saved. Without a saved-game
// service the run still quits, but nothing is written here.
void GameSession::Close() {
    runtime_->Quit();
    auto saved = engine::Services::Find<ISavedGame>();
    if (!saved) return;
    saved->ManualSaveProperties(false);
    saved->ManualSaveActiveObjectsState(false);
}

// Repeated calls do no harm to a running player: turning on keeps the existing one with its
// counts, and turning off when there is none does nothing.
void GameSession::SetAutoplay(bool on) {
    if (!on) {
        if (engine::GameObject* tools = autoPlayer_.Get()) engine::Destroy(*tools);
        return;
    }
    if (autoPlayer_) return;
    // A developer tool, not part of the game scene: it survives scene loads, so a restart
    // keeps playing.
    engine::GameObject& tools = engine::GameObject::Create("AutoPlayer");
    tools.AddComponent<AutoPlayer>();
    engine::DontDestroyOnLoad(tools);
    autoPlayer_ = tools;
}

// Turning offers off leaves autoplay itself running. The object is fetched after SetAutoplay, so a
// player created by this very call gets the flag as well.
void GameSession::SetAutoplayOffers(bool on) {
    if (on) SetAutoplay(true);
    engine::GameObject* tools = autoPlayer_.Get();
    if (AutoPlayer* player = tools ? tools->GetComponent<AutoPlayer>() : nullptr) player->_takeOffers = on;
}

std::optional<std::string> GameSession::CheckVariable(std::string_view name, std::string_view value) const {
    const AssetRegistry* assets = runtime_->FindModule<AssetRegistry>();
    DataAsset* asset = assets ? assets->Find(name) : nullptr;
    if (!asset) return std::string("no variable has that name");
    return Write(*asset, value, false);
}

bool GameSession::SetVariable(std::string_view name, std::string_view value) {
    if (auto problem = CheckVariable(name, value)) {
        engine::Log::Warning("Game session: cannot set '{}': {}", name, *problem);
        return false;
    }
    // The check has just found both the registry and the asset and has parsed the same text, so
    // neither pointer is tested again and the result of Write is dropped.
    Write(*runtime_->FindModule<AssetRegistry>()->Find(name), value, true);
    return true;
}

std::optional<std::string> GameSession::CheckAds(std::string_view words) const {
    std::string why;
    const std::optional<AdsCommand> command = AdsCommand::Parse(words, why);
    if (!command) return why;
    return command->CheckUnit(AdsManager::Instance());
}

// `why` is filled on whichever path fails: by Parse for words that do not fit, by the refusal from
// Apply, or by the fixed text when the words are fine but there is no network. One warning at the
// end then covers all three.
bool GameSession::SetAds(std::string_view words) {
    std::string why;
    const std::optional<AdsCommand> command = AdsCommand::Parse(words, why);
    const auto network = engine::Services::Find<services::TestAdNetwork>();
    if (command && network) {
        const std::optional<std::string> refused = command->Apply(*network, AdsManager::Instance());
        if (!refused) return true;
        why = *refused;
    } else if (command) {
        why = "the desktop test ad network is not running";
    }
    engine::Log::Warning("Game session: cannot set the ads with '{}': {}", words, why);
    return false;
}

bool GameSession::StartPowerUp(std::string_view name) {
    PowerUpManager* manager = PowerUpManager::Instance();
    const std::optional<int> index = manager ? manager->Find(name) : std::nullopt;
    // An index exists only when there is a manager, so this one test covers both failures and the
    // manager can be used below it. The final result is the manager's own, so false can also mean
    // that it did not start the power-up.
    if (!index) {
        engine::Log::Warning("Game session: cannot start the power-up '{}': {}", name,
                             manager ? "no power-up has that name" : "no power-up manager");
        return false;
    }
    return manager->StartAsFromShop(*index, PowerUpManager::StartPath::Shop);
}

// True means only that the chest service was asked; the index is passed on unchecked.
bool GameSession::OpenChest(int index) {
    auto chests = engine::Services::Get<IChests>();
    if (!chests) return false;
    chests->ChestReward(index);
    return true;
}

std::optional<float> GameSession::RozerovLauncher() const {
    const Rozerov::RozerovGameManager* board = Rozerov::RozerovGameManager::Instance();
    if (!board || board->state() != Rozerov::RozerovGameManager::State::Waiting || !board->_handle) return std::nullopt;
    return board->_handle->NormalizedPosition();
}

// Goes through Click with the button's path in the hierarchy, so the background rule applies here
// too. The board's state is not looked at, unlike in RozerovLauncher, which answers only while the
// board is waiting.
bool GameSession::ReleaseRozerovBall() {
    const Rozerov::RozerovGameManager* board = Rozerov::RozerovGameManager::Instance();
    if (!board || !board->_playButton) return false;
    return Click(board->_playButton->gameObject().Path());
}

nlohmann::ordered_json GameSession::StateDump() const { return StateDump::Build(*runtime_); }

std::string GameSession::ProgressLine() const { return StateDump::ProgressLine(*runtime_); }

std::string GameSession::Summary() const { return StateDump::Summary(*runtime_); }

}  // namespace game
