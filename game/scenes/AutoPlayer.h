#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace game {

class CoinDropSystem;
class GeneralPopupsManager;

// A simple player for headless runs, added by the session while autoplay is on (on an
// object that survives scene loads, so a restart keeps playing): it taps a random point of
// the accepted table area at a human pace (finger down, held a moment, lifted), through
// the input system, at the screen point of that table point. A popup that opens is closed
// by its main button at the next tap.
//
// Taking offers, it first presses an ad button that a player could press at that tap: a
// timed offer button, a popup's double-the-reward, the daily re-roll, the Rozerov end
// popup's play-again or the no-coins dialogue's video, each by a click on its Button, and
// only while a rewarded video is there to serve it. While the loading overlay is up (an ad
// is being served) it waits, as a player cannot press through it.
class AutoPlayer final : public engine::ComponentOf<AutoPlayer> {
public:
    // Its own finger, so a script's finger and the autoplayer's do not lift each other.
    static constexpr int kFinger = 7;

    // The ad buttons it takes, by the feature that asks for the ad.
    enum class Offer {
        PowerUp,
        Prize,
        SpecialCoin,
        Coins,
        LevelUpDouble,
        OfflineDouble,
        DailyReRoll,
        RozerovPlayAgain,
    };
    static constexpr std::size_t kOfferCount = 8;
    static std::string_view OfferName(Offer offer);

    float _tapsPerSecond = 2.0f;
    float _holdSeconds = 0.1f;
    bool _takeOffers = false;

    void Update() override;
    void OnDisable() override;

    int Taps() const { return _taps; }
    int Presses(Offer offer) const { return _presses[static_cast<std::size_t>(offer)]; }
    // The feature of the last ad button pressed, none before the first.
    std::optional<Offer> LastOffer() const { return _lastOffer; }

private:
    void PressSomewhere();
    // True when it closed a popup instead of tapping the table.
    bool CloseOpenPopup();
    // True when it pressed an ad button, or waits on the overlay of one pressed before.
    bool TakeOffer();
    std::optional<Offer> PressOfferButton(const GeneralPopupsManager* popups);
    // The game scene's drop system, found again after a scene load.
    const CoinDropSystem* DropSystem();
    void Lift();

    engine::Ref<CoinDropSystem> _dropSystem;
    float _timer = 0.0f;
    bool _down = false;
    int _taps = 0;
    std::array<int, kOfferCount> _presses{};
    std::optional<Offer> _lastOffer;
};

}  // namespace game
