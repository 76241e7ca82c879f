#pragma once

namespace game {

// The player-properties component as the table sees it.
class IPlayerProperties {
public:
    virtual ~IPlayerProperties() = default;
    virtual bool IsPlayingForTheFirstTime() = 0;
    // The developer switch that runs the first-time set-up on every start.
    virtual bool InitializeEveryTime() = 0;
    virtual int SecondsUntilNextCoin() = 0;
    // Two coins or more.
    virtual bool PlayerHaveCoins() = 0;
};

}  // namespace game
