#pragma once

namespace game {

class DumpSections;

// The saver's part of the state dump:
//   "save": the save folder (null for a store kept in memory), the saver's flags, when it
//           last wrote, and how many coins and prizes the held table has.
// The instance's own flags are null while there is no saver.
class SaveDump {
public:
    static void Register(DumpSections& sections);
};

}  // namespace game
