#pragma once

namespace game {

class DumpSections;

// The ads' part of the state dump: "ads": {"answer": none|complete|fail|cancel}, how the
// desktop stand-in answers rewarded videos; null when the ads service is not the stand-in.
class AdsDump {
public:
    static void Register(DumpSections& sections);
};

}  // namespace game
