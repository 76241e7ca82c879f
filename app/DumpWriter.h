#pragma once

#include <string>

namespace game {
class GameSession;
}

namespace app {

// Writes the session's state dump at the end of a run: to standard output for "-", else to
// the file; nothing for an empty path.
class DumpWriter {
public:
    // False (one line on standard error) when the file cannot be written.
    static bool Write(const game::GameSession& session, const std::string& path);
};

}  // namespace app
