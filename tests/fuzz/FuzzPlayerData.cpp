// Any text as the cloud's player numbers: read without a crash, and what reads writes back
// to a text that reads the same.
#include "tests/fuzz/FuzzText.h"

#include "game/persistence/StoredState.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto player = game::StoredState::ReadPlayerData(fuzz::Text(data, size), "fuzz");
    if (!player) return 0;
    fuzz::Check(game::StoredState::ReadPlayerData(game::StoredState::WritePlayerData(*player), "fuzz") == player);
    return 0;
}
