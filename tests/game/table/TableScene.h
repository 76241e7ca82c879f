#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/ObjectQueries.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "game/foundation/AssetRegistry.h"
#include "game/foundation/ObjectType.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

namespace engine {
class InputSystem;
class Rigidbody;
}  // namespace engine

namespace game {
class ObjectPooler;
}

namespace game::test {

// The real MainGame scene, built from the real data through its builder, headless, on the
// manual clock: a runtime with the game's modules, frames of 1/60 s.
class TableScene {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    // Settings in memory, or in the SQLite store of `saveDir` when one is given.
    explicit TableScene(std::uint32_t seed = 1, std::filesystem::path dataDir = COINPUSHER_DATA_DIR,
                        std::filesystem::path saveDir = {});
    TableScene(const TableScene&) = delete;
    TableScene& operator=(const TableScene&) = delete;
    ~TableScene();

    engine::Runtime& runtime() { return *runtime_; }
    engine::InputSystem& input() { return *input_; }
    AssetRegistry& assets() { return *assets_; }

    // Builds the scene and runs its first frame, in which the table fills itself.
    void Load();
    void Frame() { runtime_->Frame(kFrame); }
    void Run(double seconds);

    template <class T>
    T* Find() const {
        return engine::FindObjectOfType<T>();
    }

    ObjectPooler& pooler() const;
    // Takes every object off the table (as if collected), so a test starts from an empty one.
    void ClearTable();
    std::size_t ActiveCount() const;
    std::vector<engine::Rigidbody*> TableBodies() const;
    // A silver (or other) coin put on the table at `position`, awake, moving at `velocity`.
    engine::GameObject& PlaceCoin(const glm::vec3& position, const glm::vec3& velocity = glm::vec3(0.0f),
                                  ObjectType kind = ObjectType::SilverCoin);

    // A finger put down (and lifted) at the screen point of a world point.
    void TouchDown(int finger, const glm::vec3& world);
    // A finger put down where the tap ray lands at `landing` on the table's top (y = 0). The
    // ray leaves the finger's line of sight at the pointer and follows the pointer's
    // forward, so the finger is a little off the landing point.
    void TapAt(int finger, const glm::vec3& landing);
    void TouchUp(int finger);

private:
    std::unique_ptr<engine::Runtime> runtime_;
    engine::InputSystem* input_ = nullptr;
    AssetRegistry* assets_ = nullptr;
};

}  // namespace game::test
