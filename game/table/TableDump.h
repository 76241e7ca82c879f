#pragma once

namespace game {

class DumpSections;

// The table's part of the state dump, from the current runtime:
//   "table": active objects by kind, the collectables on the table, the pusher's z, and
//            the objects won and lost by kind since start;
//   "coinDrop": taps accepted, coins dropped, out-of-coins dialogues, coin offers accepted.
// Both are null while no game scene is loaded. It registers the jackpot's section too.
class TableDump {
public:
    static void Register(DumpSections& sections);
};

}  // namespace game
