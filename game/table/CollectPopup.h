#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RtlText.h"

#include <string>
#include <vector>

namespace game {

// A label that hides itself: Setup shows it with a text key and hides its object `life`
// seconds later; ResetLife starts that wait again. Until the game has its localization
// table, the labels show the key itself.
class CollectPopup final : public engine::ComponentOf<CollectPopup> {
public:
    float life = 1.5f;  // seconds shown
    std::vector<engine::Ref<engine::RtlText>> localizes;

    void RemapReferences(const engine::CloneMap& map) override;
    void Awake() override;

    void Setup(const std::string& newKey);
    // Back to the configured life, counted from now.
    void ResetLife();
    void Kill();
    void SetKey(const std::string& key);

    const std::string& Key() const { return _key; }
    bool IsShowing() const;

private:
    engine::Routine HideAfterLife();

    float _starterLife = 0.0f;
    std::string _key;
    engine::RoutineHandle _hide;
};

}  // namespace game
