// Any text as the stored inventory: read without a crash, and what reads writes back to a
// text that reads the same.
#include "tests/fuzz/FuzzText.h"

#include "game/persistence/StoredState.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto inventory = game::StoredState::ReadInventory(fuzz::Text(data, size), "fuzz");
    if (!inventory) return 0;
    fuzz::Check(game::StoredState::ReadInventory(game::StoredState::WriteInventory(*inventory), "fuzz") == inventory);
    return 0;
}
