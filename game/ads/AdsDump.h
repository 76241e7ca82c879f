#pragma once

namespace game {

class DumpSections;

// The ads' part of the state dump, "ads": `answer` (the last plain word the script's `ads`
// gave: none, complete, fail or cancel), then the manager's `live`, `providers` (agency,
// active, priority, ready units by type), `request` (the one in flight: type, unit,
// provider and which callbacks it holds, or null), `results` (completed, failed,
// cancelled, orphaned) and `overlay`, and `network`, the desktop test network's own state.
// Null without an ads manager.
class AdsDump {
public:
    static void Register(DumpSections& sections);
};

}  // namespace game
