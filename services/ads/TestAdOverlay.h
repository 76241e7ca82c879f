#pragma once

#include "engine/core/Action.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>
#include <string_view>

namespace engine {
class Button;
class GameObject;
class RtlText;
}  // namespace engine

namespace services {

// What the desktop test ad network puts on the screen: a full-screen card for a shown ad
// (network, format and unit, the seconds left and a Close button) and a strip at the bottom
// for a shown banner. Its texts are the network's own, plain English, never localized. Both
// start hidden in its data.
class TestAdOverlay final : public engine::ComponentOf<TestAdOverlay> {
public:
    engine::Ref<engine::GameObject> _card;
    engine::Ref<engine::RtlText> _networkLabel;
    engine::Ref<engine::RtlText> _unitLabel;
    engine::Ref<engine::RtlText> _countdownLabel;
    engine::Ref<engine::Button> _closeButton;
    engine::Ref<engine::GameObject> _banner;
    engine::Ref<engine::RtlText> _bannerLabel;

    void RemapReferences(const engine::CloneMap& map) override;
    void Awake() override;
    // Counts the card down in real time, so a paused game does not stop it.
    void Update() override;

    // `onClose` runs when the player presses Close; `endsAt` is in real seconds since start.
    void ShowCard(std::string_view network, std::string_view format, std::string_view unit, double endsAt,
                  engine::Action<> onClose);
    void HideCard();
    void ShowBanner(std::string_view network, std::string_view unit);
    void HideBanner();

    bool cardShown() const;
    bool bannerShown() const;

private:
    void OnCloseClicked();
    void ShowCountdown();

    double endsAt_ = 0.0;
    engine::Action<> onClose_;
};

}  // namespace services
