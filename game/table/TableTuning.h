#pragma once

#include "game/table/CoinDropChance.h"
#include "game/table/CoinsInformationScriptable.h"

#include <glm/vec3.hpp>

#include <string>
#include <vector>

namespace game {

// The configured numbers of the table's components (data/tuning/table.json), one member
// per component, each named as the component's fields are. A section that is missing or
// cannot be read keeps the defaults below, with a log line.
struct TableTuning {
    struct GameManagerConfig {
        bool _needsInternet = true;
    };
    struct TableManagerConfig {
        float _randomSpawnCooldown = 5.0f;
        float _shakeForce = 1.2f;
    };
    struct DozerConfig {
        float CoinPusherMovementThreshold = 2.5f;
        float _coinPusherSpeed = 1.2f;
        float _coinPusherDelay = 0.5f;
    };
    struct CoinDropSystemConfig {
        int _adsCoinOfferPerDay = 3;
        std::vector<int> _whereToClick{8};  // layer numbers
        float _minTouchPositionX = -3.2f;
        float _maxTouchPositionX = 3.2f;
        float _minTouchPositionY = -0.5f;
        float _maxTouchPositionY = 1.5f;
        float _minTouchPositionZ = 0.0f;
        float _maxTouchPositionZ = 4.5f;
        float _touchOffset = 1.0f;
        std::vector<CoinDropChance> _coinsNormalDropChance{{ObjectType::SilverCoin, 1}};
        float _systemSpawnsZOffset = 0.0f;
        float _systemCollectableSpawnZOffset = 0.0f;
    };
    struct PoolConfig {
        ObjectType Tag = ObjectType::SilverCoin;
        std::string Prefab;  // resource name of the template
        int Size = 0;
    };
    struct TemplateConfig {
        ObjectType Kind = ObjectType::SilverCoin;
        bool _shakeTheTableWhenDropped = false;
        bool _initializeOnSpawn = false;
        glm::vec3 _visualDefaultScale{1.0f};
    };
    struct PlayerPropertiesConfig {
        std::vector<CoinsInformationScriptable> CoinsInformation;
        int _coinGeneratorCoolDown = 60;
    };
    struct SpecialAdOffersConfig {
        int _defaultValueForCoinOffer = 20;
    };
    struct AutoPlayerConfig {
        float _tapsPerSecond = 2.0f;
        float _holdSeconds = 0.1f;
    };

    GameManagerConfig GameManager;
    TableManagerConfig TableManager;
    DozerConfig Dozer;
    CoinDropSystemConfig CoinDropSystem;
    std::vector<PoolConfig> ObjectPooler;
    std::vector<TemplateConfig> Templates;
    PlayerPropertiesConfig PlayerProperties;
    SpecialAdOffersConfig SpecialAdOffers;
    AutoPlayerConfig AutoPlayer;

    static constexpr const char* kResourceName = "tuning/table";

    // Reads the resource; what cannot be read keeps its defaults.
    static TableTuning Load();
    static TableTuning FromText(std::string_view text, std::string_view source);

    const TemplateConfig* FindTemplate(ObjectType kind) const;
};

}  // namespace game
