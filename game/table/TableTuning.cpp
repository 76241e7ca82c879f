/*
 * Builds a TableTuning by starting from the struct's defaults and overwriting what the JSON
 * document provides. Load fetches the text and passes it to FromText, which parses it and gives
 * each named section to LoadSection; the config's type then selects the ReadSection overload,
 * which reads member by member. Lists of structs are converted through the from_json functions.
 * nlohmann finds those by argument-dependent lookup, so they have to stay in namespace game itself
 * and not in the unnamed one.
 */
#include "game/table/TableTuning.h"

#include "engine/core/Log.h"
#include "engine/platform/GlmJson.h"
#include "engine/platform/Json.h"
#include "engine/platform/Resources.h"

namespace game {

using Document = nlohmann::ordered_json;

// A member that is present must have the field's type (else nlohmann throws and the
// section falls back); a missing one keeps the default.
template <class T>
static void Read(const Document& json, const char* name, T& field) {
    // Numbers convert between arithmetic types, so 2.7 read into an int field becomes 2; a string
    // there throws.
    if (json.contains(name)) field = json.at(name).get<T>();
}

// A kind is written as its number in the document. Being no template, this overload wins over the
// one above for ObjectType fields.
static void Read(const Document& json, const char* name, ObjectType& field) {
    if (json.contains(name)) field = static_cast<ObjectType>(json.at(name).get<int>());
}

void from_json(const Document& json, CoinDropChance& entry) {
    Read(json, "Type", entry.Type);
    Read(json, "Chance", entry.Chance);
}

void from_json(const Document& json, CoinsInformationScriptable& entry) {
    // The document writes these amounts directly in the entry, although they are kept in its Data
    // member.
    Read(json, "AddedCoin", entry.Data.AddedCoin);
    Read(json, "AddedGems", entry.Data.AddedGems);
    Read(json, "AddedXp", entry.Data.AddedXp);
    Read(json, "AddedScore", entry.Data.AddedScore);
}

// Runs once per list element on a freshly constructed config, so a pool entry without Size gets 0.
void from_json(const Document& json, TableTuning::PoolConfig& pool) {
    Read(json, "Tag", pool.Tag);
    Read(json, "Prefab", pool.Prefab);
    Read(json, "Size", pool.Size);
}

void from_json(const Document& json, TableTuning::TemplateConfig& entry) {
    Read(json, "Kind", entry.Kind);
    Read(json, "_shakeTheTableWhenDropped", entry._shakeTheTableWhenDropped);
    Read(json, "_initializeOnSpawn", entry._initializeOnSpawn);
    Read(json, "_visualDefaultScale", entry._visualDefaultScale);
}

namespace {
void ReadSection(const Document& json, TableTuning::GameManagerConfig& config) {
    Read(json, "_needsInternet", config._needsInternet);
}

void ReadSection(const Document& json, TableTuning::TableManagerConfig& config) {
    Read(json, "_randomSpawnCooldown", config._randomSpawnCooldown);
    Read(json, "_shakeForce", config._shakeForce);
}

void ReadSection(const Document& json, TableTuning::DozerConfig& config) {
    Read(json, "CoinPusherMovementThreshold", config.CoinPusherMovementThreshold);
    Read(json, "_coinPusherSpeed", config._coinPusherSpeed);
    Read(json, "_coinPusherDelay", config._coinPusherDelay);
}

void ReadSection(const Document& json, TableTuning::CoinDropSystemConfig& config) {
    Read(json, "_adsCoinOfferPerDay", config._adsCoinOfferPerDay);
    Read(json, "_whereToClick", config._whereToClick);
    Read(json, "_minTouchPositionX", config._minTouchPositionX);
    Read(json, "_maxTouchPositionX", config._maxTouchPositionX);
    Read(json, "_minTouchPositionY", config._minTouchPositionY);
    Read(json, "_maxTouchPositionY", config._maxTouchPositionY);
    Read(json, "_minTouchPositionZ", config._minTouchPositionZ);
    Read(json, "_maxTouchPositionZ", config._maxTouchPositionZ);
    Read(json, "_touchOffset", config._touchOffset);
    // A list in the document replaces the default list whole and is not merged with it; an empty
    // array leaves no entries at all.
    Read(json, "_coinsNormalDropChance", config._coinsNormalDropChance);
    Read(json, "_systemSpawnsZOffset", config._systemSpawnsZOffset);
    Read(json, "_systemCollectableSpawnZOffset", config._systemCollectableSpawnZOffset);
}

void ReadSection(const Document& json, std::vector<TableTuning::PoolConfig>& pools) { Read(json, "_pools", pools); }

void ReadSection(const Document& json, std::vector<TableTuning::TemplateConfig>& templates) {
    // This section is the array itself, whereas the pools sit one level down under _pools.
    // Anything but an array throws, and LoadSection then keeps the defaults.
    templates = json.get<std::vector<TableTuning::TemplateConfig>>();
}

void ReadSection(const Document& json, TableTuning::PlayerPropertiesConfig& config) {
    Read(json, "CoinsInformation", config.CoinsInformation);
    Read(json, "_coinGeneratorCoolDown", config._coinGeneratorCoolDown);
}

void ReadSection(const Document& json, TableTuning::SpecialAdOffersConfig& config) {
    Read(json, "_defaultValueForCoinOffer", config._defaultValueForCoinOffer);
}

void ReadSection(const Document& json, TableTuning::AutoPlayerConfig& config) {
    Read(json, "_tapsPerSecond", config._tapsPerSecond);
    Read(json, "_holdSeconds", config._holdSeconds);
}

// One section at a time, so that a bad one costs only its own values.
template <class Config>
void LoadSection(const Document& document, const char* name, Config& config, std::string_view source) {
    if (!document.contains(name)) {
        engine::Log::Warning("Table tuning: {} has no {}; its defaults stand", source, name);
        return;
    }
    // Members are read into a copy, so a failure halfway leaves no mixture. If Dozer gives a
    // threshold of 3.0 and then a string for the speed, the 3.0 is dropped too and the section
    // stays at 2.5 and 1.2.
    Config read = config;
    try {
        // Overloads for new sections must be declared above this template: they live in the
        // unnamed namespace, which argument-dependent lookup does not search when the template is
        // instantiated.
        ReadSection(document.at(name), read);
    } catch (const nlohmann::json::exception& error) {
        engine::Log::Error("Table tuning: {} of {} cannot be read ({}); its defaults stand", name, source, error.what());
        return;
    }
    config = std::move(read);
}
}  // namespace

TableTuning TableTuning::Load() {
    std::optional<std::string> text = engine::Resources::LoadText(kResourceName);
    if (!text) {
        engine::Log::Error("Table tuning: {} is missing; every default stands", kResourceName);
        return {};
    }
    return FromText(*text, kResourceName);
}

TableTuning TableTuning::FromText(std::string_view text, std::string_view source) {
    TableTuning tuning;
    std::optional<Document> document = engine::Json::Parse(text, source);
    // Checked once here, because an array as the document would otherwise pass as nine missing
    // sections, with a warning for each.
    if (!document || !document->is_object()) {
        engine::Log::Error("Table tuning: {} is not an object; every default stands", source);
        return tuning;
    }
    LoadSection(*document, "GameManager", tuning.GameManager, source);
    LoadSection(*document, "TableManager", tuning.TableManager, source);
    LoadSection(*document, "Dozer", tuning.Dozer, source);
    LoadSection(*document, "CoinDropSystem", tuning.CoinDropSystem, source);
    LoadSection(*document, "ObjectPooler", tuning.ObjectPooler, source);
    LoadSection(*document, "Templates", tuning.Templates, source);
    LoadSection(*document, "PlayerProperties", tuning.PlayerProperties, source);
    LoadSection(*document, "SpecialAdOffers", tuning.SpecialAdOffers, source);
    LoadSection(*document, "AutoPlayer", tuning.AutoPlayer, source);
    return tuning;
}

// The first entry wins when two share a kind, and null means there is none. The pointer leads into
// Templates, so it lasts only while this tuning lives and that vector is left unchanged.
const TableTuning::TemplateConfig* TableTuning::FindTemplate(ObjectType kind) const {
    for (const TemplateConfig& entry : Templates) {
        if (entry.Kind == kind) return &entry;
    }
    return nullptr;
}

}  // namespace game
