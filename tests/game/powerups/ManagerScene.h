#pragma once

#include "../table/TableScene.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Services.h"
#include "game/foundation/DateTime.h"
#include "game/foundation/DumpSections.h"
#include "game/foundation/IntVariable.h"
#include "game/powerups/PowerUpManager.h"
#include "game/services/INetworkClock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

namespace game::test {

// The network clock under the test's hand.
class TestClock final : public engine::ComponentOf<TestClock>, public INetworkClock {
public:
    DateTime now;

    void Awake() override { engine::Services::Register<INetworkClock>(*this); }
    DateTime CurrentTime() override { return now; }
};

// A start of the real game scene on a clock the test sets, with settings in a save folder
// that outlives it, so a second start is a restart.
class ManagerRun {
public:
    explicit ManagerRun(const std::filesystem::path& saveDir, DateTime now, std::uint32_t seed = 1)
        : scene_(std::make_unique<TableScene>(seed, COINPUSHER_DATA_DIR, saveDir)) {
        engine::GameObject& object = engine::GameObject::Create("TestClock");
        clock_ = &object.AddComponent<TestClock>();
        clock_->now = now;
        engine::DontDestroyOnLoad(object);
    }

    // Builds the scene; the manager reads the stored offers as it starts.
    void Load() {
        scene_->Load();
        scene_->Frame();
        manager_ = PowerUpManager::Instance();
        ASSERT_NE(manager_, nullptr);
    }

    TableScene& scene() { return *scene_; }
    PowerUpManager& manager() { return *manager_; }
    TestClock& clock() { return *clock_; }
    IntVariable& Gems() { return *scene_->assets().Get<IntVariable>("PlayerGems"); }
    IntVariable& Coins() { return *scene_->assets().Get<IntVariable>("PlayerCoins"); }
    nlohmann::ordered_json Dump() {
        nlohmann::ordered_json dump;
        scene_->runtime().FindModule<DumpSections>()->WriteInto(dump);
        return dump["powerups"];
    }

private:
    std::unique_ptr<TableScene> scene_;
    TestClock* clock_ = nullptr;
    PowerUpManager* manager_ = nullptr;
};

// A save folder of its own for each test, removed after it.
class SaveFolder {
public:
    SaveFolder()
        : path_(std::filesystem::temp_directory_path() /
                ("coinpusher-powerups-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                 "-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()))) {
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~SaveFolder() { std::filesystem::remove_all(path_); }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

inline DateTime At(int hours) {
    return DateTime{std::chrono::sys_days{std::chrono::year{2026} / 3 / 1} + std::chrono::hours{hours}};
}

}  // namespace game::test
