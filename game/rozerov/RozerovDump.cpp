/*
 * Builds a JSON snapshot of the board for the state dump. Register hands over Section as a
 * callback, and Section reads the live objects afresh on every call: it starts at the controller's
 * instance, follows its references to the launcher, the obstacles and the end popup, and searches
 * for the chest targets. Nothing is cached between calls. The helpers answer a null pointer with
 * JSON null or an empty list, so a board with references left unset still yields a section with
 * the same keys.
 */
#include "game/rozerov/RozerovDump.h"

#include "engine/core/GameObject.h"
#include "engine/core/ObjectQueries.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "game/foundation/DumpSections.h"
#include "game/rozerov/DovuvadChest.h"
#include "game/rozerov/Handle.h"
#include "game/rozerov/ObstacleManager.h"
#include "game/rozerov/Price.h"
#include "game/rozerov/RevirodEndGamePopup.h"
#include "game/rozerov/RozerovGameManager.h"

#include <array>
#include <cmath>

namespace game::Rozerov {
namespace {
using Document = nlohmann::ordered_json;

double Rounded(float value) { return std::round(static_cast<double>(value) * 1000.0) / 1000.0; }

// The names are indexed by the enumerator's numeric value, so their order must follow the enum. A
// value past the table gives "unknown", and so does a negative one, which turns into a huge index
// in the cast.
const char* KindName(PropertiesRewardType type) {
    static constexpr std::array<const char*, 6> kNames{"coin", "gems", "xp", "shakePower", "collectable", "Score"};
    const auto index = static_cast<std::size_t>(type);
    return index < kNames.size() ? kNames[index] : "unknown";
}

const char* StateName(RozerovGameManager::State state) {
    switch (state) {
        case RozerovGameManager::State::Waiting: return "waiting";
        case RozerovGameManager::State::Falling: return "falling";
        case RozerovGameManager::State::Ended: return "ended";
    }
    // Reached only by a value that is no enumerator; the switch has no default, so a compiler can
    // warn when a state is added without a name.
    return "waiting";
}

const char* TurnName(RozerovGameManager::TurnEnd end) {
    switch (end) {
        case RozerovGameManager::TurnEnd::None: return "none";
        case RozerovGameManager::TurnEnd::Chest: return "chest";
        case RozerovGameManager::TurnEnd::End: return "end";
        case RozerovGameManager::TurnEnd::Guard: return "guard";
    }
    return "none";
}

Document Rewards(const std::vector<PropertiesReward>& rewards) {
    Document list = Document::array();
    for (const PropertiesReward& reward : rewards) {
        list.push_back({{"kind", KindName(reward.Type)}, {"amount", reward.Amount}});
    }
    return list;
}

// JSON null stands for both cases without a ball: no launcher, or a launcher whose ball reference
// is empty.
Document Ball(const Handle* handle) {
    const engine::Rigidbody2D* ball = handle ? handle->_ball.Get() : nullptr;
    if (!ball) return nullptr;
    const glm::vec2 position = ball->position();
    const glm::vec2 velocity = ball->velocity();
    return {{"x", Rounded(position.x)},
            {"y", Rounded(position.y)},
            {"vx", Rounded(velocity.x)},
            {"vy", Rounded(velocity.y)}};
}

// Prices and positions are parallel lists, paired by index. The loop ends with the shorter one, so
// lists of different lengths are never read past their end.
Document Prizes(const ObstacleManager* obstacles) {
    Document prizes = Document::array();
    if (!obstacles) return prizes;
    const auto& prices = obstacles->CurrentPrices();
    const auto& positions = obstacles->CurrentPositions();
    for (std::size_t i = 0; i < prices.size() && i < positions.size(); ++i) {
        const Price* price = prices[i].Get();
        // Empty references are skipped, so an entry's place in the output need not be its index in
        // the lists; row and slot identify the prize.
        if (!price) continue;
        prizes.push_back({{"row", positions[i].row},
                          {"slot", positions[i].slot},
                          {"kind", KindName(price->_reward.Type)},
                          {"amount", price->_reward.Amount},
                          {"taken", !price->_active}});
    }
    return prizes;
}

Document ChestTargets() {
    Document scores = Document::array();
    for (const DovuvadChest* chest : engine::FindObjectsOfType<DovuvadChest>()) scores.push_back(chest->Score());
    return scores;
}

Document EndPopup(const RevirodEndGamePopup* popup) {
    if (!popup || !popup->gameObject().activeInHierarchy()) return nullptr;
    Document cards = Document::array();
    for (const auto& card : popup->ShownCards()) {
        cards.push_back({{"tier", card.tier}, {"stars", card.stars}, {"rewards", Rewards(card.rewards)}});
    }
    // Stays null when no further ball is offered, which tells that case apart from an ad offer
    // with price 0.
    Document playAgain = nullptr;
    switch (popup->OfferedPlayAgain()) {
        case RevirodEndGamePopup::Offer::None: break;
        case RevirodEndGamePopup::Offer::Ad: playAgain = {{"kind", "ad"}, {"price", 0}}; break;
        case RevirodEndGamePopup::Offer::Paid:
            playAgain = {{"kind", "paid"}, {"price", popup->PlayAgainPrice()}};
            break;
    }
    return {{"cells", Rewards(popup->ShownCells())}, {"cards", cards}, {"playAgain", playAgain}};
}

Document Section() {
    const RozerovGameManager* manager = RozerovGameManager::Instance();
    if (!manager) return nullptr;
    const Handle* handle = manager->_handle.Get();
    Document section;
    section["state"] = StateName(manager->state());
    // Both branches have to be a Document for the conditional to compile; a default-constructed
    // one is null, which tells a missing launcher from one at 0.
    section["launcherX"] = handle ? Document(Rounded(handle->NormalizedPosition())) : Document();
    section["ball"] = Ball(handle);
    section["rounds"] = *RozerovGameManager::Rounds;
    section["prizes"] = Prizes(manager->_obstacleManager.Get());
    section["chestTargets"] = ChestTargets();
    section["winnings"] = Rewards(manager->Winnings());
    section["chestScore"] = manager->chestScore();
    // This is -1 while the score is below every tier, not null.
    section["tier"] = manager->CalculateRewardedChest();
    section["lastTurn"] = TurnName(manager->lastTurn());
    section["endPopup"] = EndPopup(manager->_endGamePopup.Get());
    return section;
}
}  // namespace

void RozerovDump::Register(DumpSections& sections) { sections.Add("rozerov", &Section); }

}  // namespace game::Rozerov
