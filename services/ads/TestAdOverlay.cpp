/*
 * Fills in and toggles the on-screen card and banner strip of a test ad. ShowCard keeps the end
 * time and the close callback; from then on Update redraws the seconds left and takes the back key
 * as a press of Close. Neither the countdown reaching zero nor a press hides the card from here:
 * that is left to a call of HideCard. Each object reference may be empty, and the step that needs
 * it is then skipped.
 */
#include "services/ads/TestAdOverlay.h"

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/RtlText.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace services {

// A new Ref field needs its own line here, as nothing else in this class passes it through the
// clone map.
void TestAdOverlay::RemapReferences(const engine::CloneMap& map) {
    _card = map.Remap(_card);
    _networkLabel = map.Remap(_networkLabel);
    _unitLabel = map.Remap(_unitLabel);
    _countdownLabel = map.Remap(_countdownLabel);
    _closeButton = map.Remap(_closeButton);
    _banner = map.Remap(_banner);
    _bannerLabel = map.Remap(_bannerLabel);
}

void TestAdOverlay::Awake() {
    if (_closeButton) _closeButton->onClick().Add(engine::Action<>(this, &TestAdOverlay::OnCloseClicked));
}

void TestAdOverlay::Update() {
    if (!cardShown()) return;
    ShowCountdown();
    // A full-screen ad takes the back key: it is the player's close, as the Close button.
    if (engine::Input::BackKeyDown()) OnCloseClicked();
}

void TestAdOverlay::ShowCard(std::string_view network, std::string_view format, std::string_view unit, double endsAt,
                             engine::Action<> onClose) {
    endsAt_ = endsAt;
    onClose_ = std::move(onClose);
    if (_networkLabel) _networkLabel->SetText(fmt::format("Test ad · {}", network));
    if (_unitLabel) _unitLabel->SetText(fmt::format("{}\n{}", format, unit));
    if (_card) _card->SetActive(true);
    // Fills the label at once, so the card does not open with the previous ad's countdown text.
    ShowCountdown();
}

void TestAdOverlay::HideCard() {
    // The callback belongs to one show and goes with its card, so a later press cannot reach a
    // show that has ended.
    onClose_ = {};
    if (_card) _card->SetActive(false);
}

void TestAdOverlay::ShowBanner(std::string_view network, std::string_view unit) {
    if (_bannerLabel) _bannerLabel->SetText(fmt::format("Test banner · {} · {}", network, unit));
    if (_banner) _banner->SetActive(true);
}

void TestAdOverlay::HideBanner() {
    if (_banner) _banner->SetActive(false);
}

// The object's own active flag is the only record of the state. Without a card object this is
// false, and Update then ignores the back key too.
bool TestAdOverlay::cardShown() const { return _card && _card->activeSelf(); }

bool TestAdOverlay::bannerShown() const { return _banner && _banner->activeSelf(); }

// Taken before the call: the network hides the card from inside it.
void TestAdOverlay::OnCloseClicked() { std::exchange(onClose_, {})(); }

void TestAdOverlay::ShowCountdown() {
    if (!_countdownLabel) return;
    // Clamped at zero and rounded up: 2.3 seconds left reads "Ends in 3 s" and 0.2 reads "Ends in
    // 1 s", so "Ended" appears only once the time is fully up.
    const double left = std::max(0.0, endsAt_ - engine::Time::RealtimeSinceStartup());
    _countdownLabel->SetText(left > 0.0 ? fmt::format("Ends in {} s", static_cast<int>(std::ceil(left))) : "Ended");
}

}  // namespace services
