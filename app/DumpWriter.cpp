/*
 * Writes the session's state as JSON indented by two spaces.
 */
#include "app/DumpWriter.h"

#include "game/scenes/GameSession.h"

#include <fstream>
#include <iostream>

namespace app {

bool DumpWriter::Write(const game::GameSession& session, const std::string& path) {
    if (path.empty()) return true;
    const std::string text = session.StateDump().dump(2);
    if (path == "-") {
        std::cout << text << std::endl;
        return true;
    }
    std::ofstream file(path);
    file << text << '\n';
    // A stream that failed to open stays failed through the insertions, so this test covers the
    // open too.
    if (!file) {
        std::cerr << "coinpusher: cannot write the state dump to " << path << '\n';
        return false;
    }
    return true;
}

}  // namespace app
