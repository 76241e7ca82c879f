#pragma once

namespace game {

class DumpSections;

// The localization part of the state dump:
//   "localization": {"language": "English" or "Farsi", "loaded": whether the tables were
//                    built, "keys": {"English": n, "Farsi": n}}.
// Reading it never loads the tables.
class LocalizationDump {
public:
    static void Register(DumpSections& sections);
};

}  // namespace game
