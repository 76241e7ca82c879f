// Any text as the stored droppables: read without a crash, and what reads writes back to a
// text that reads the same.
#include "tests/fuzz/FuzzText.h"

#include "game/persistence/StoredState.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto records = game::StoredState::ReadDroppables(fuzz::Text(data, size), "fuzz");
    if (!records) return 0;
    fuzz::Check(game::StoredState::ReadDroppables(game::StoredState::WriteDroppables(*records), "fuzz") == records);
    return 0;
}
