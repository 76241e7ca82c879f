#pragma once

namespace game {

class DumpSections;

// The interface's part of the state dump, "ui":
//   "openPanels": the back-navigable panels open, bottom of the stack first (paths);
//   "popupQueue": whether popups may show, how many are open, whether the open one is a
//                 particle burst, and the waiting entries in order;
//   "dialogue": the visible general dialogue (keys, replacements, shown texts, the paths
//               of its shown buttons, whether it holds the pause), or null;
//   "rewardPopup", "loading", "noInternet": whether each is shown;
//   "hud": the texts and bar values the heads-up display shows.
// Null while neither the main interface nor the general popups exist.
class InterfaceDump {
public:
    static void Register(DumpSections& sections);
};

}  // namespace game
