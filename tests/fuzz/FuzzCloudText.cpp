// Any text as a downloaded cloud save: split into its four pieces, each read as its form,
// without a crash. Joined again, a text of at most four pieces comes back with the missing
// separators added.
#include "tests/fuzz/FuzzText.h"

#include "game/persistence/StoredState.h"

#include <algorithm>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using game::StoredState;
    const std::string_view text = fuzz::Text(data, size);
    const StoredState::CloudPieces pieces = StoredState::SplitCloudText(text);
    StoredState::ReadDroppables(pieces[0], "fuzz");
    StoredState::ReadCollectables(pieces[1], "fuzz");
    StoredState::ReadInventory(pieces[2], "fuzz");
    StoredState::ReadPlayerData(pieces[3], "fuzz");
    const auto separators = std::count(text.begin(), text.end(), StoredState::kCloudSeparator);
    if (separators < 4) {
        const std::string whole = std::string(text) + std::string(static_cast<std::size_t>(3 - separators), '|');
        fuzz::Check(StoredState::JoinCloudText(pieces) == whole);
    }
    return 0;
}
