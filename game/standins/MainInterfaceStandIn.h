#pragma once

#include "game/table/IMainInterface.h"

namespace game {

// Until the main interface exists: the player is on the main page while the stand-in open
// panel stack (which every back-navigable panel joins) has nothing on top.
class MainInterfaceStandIn final : public IMainInterface {
public:
    bool IsPlayerOnMainPage() override;
};

}  // namespace game
