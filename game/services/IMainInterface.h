#pragma once

namespace game {

// The main interface as the table sees it.
class IMainInterface {
public:
    virtual ~IMainInterface() = default;
    // No interface panel is open.
    virtual bool IsPlayerOnMainPage() = 0;
};

}  // namespace game
