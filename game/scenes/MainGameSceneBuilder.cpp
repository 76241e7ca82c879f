/*
 * Assembles the playable table in one pass: a Builder spawns the prefabs, creates the managing
 * objects, and hands each component its tuning values, named assets and references to the others.
 * Every build step leaves what later steps need in a member, so the order of the steps is also the
 * order of the wiring. A missing prefab, child or registry is logged and leaves an empty
 * reference, and the pass carries on. One link runs backwards: the table manager is set on the
 * drop system after both exist.
 */
#include "game/scenes/MainGameSceneBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Scene.h"
#include "game/foundation/AssetRegistry.h"
#include "game/foundation/BoolVariable.h"
#include "game/foundation/GameEvent.h"
#include "game/foundation/IntArrayGameEvent.h"
#include "game/foundation/IntGameEvent.h"
#include "game/foundation/IntVariable.h"
#include "game/scenes/AutoPlayer.h"
#include "game/table/Coin.h"
#include "game/table/CoinDropSystem.h"
#include "game/table/Collectable.h"
#include "game/table/CollectableCoin.h"
#include "game/table/Dozer.h"
#include "game/table/GameManager.h"
#include "game/table/InitlializeCoinsManager.h"
#include "game/table/ObjectPooler.h"
#include "game/table/ObjectTypeName.h"
#include "game/table/PowerUpCoin.h"
#include "game/table/PrefabLibrary.h"
#include "game/table/SideTableVisualCollider.h"
#include "game/table/SideTablesCollider.h"
#include "game/table/TableCollisionDetection.h"
#include "game/table/TableManager.h"
#include "game/table/TableServices.h"
#include "game/table/TableTuning.h"
#include "game/table/standins/LoadingSequenceStandIn.h"
#include "game/table/standins/PlayerPropertiesStandIn.h"
#include "game/table/standins/ShopStandIn.h"
#include "game/table/standins/SpecialAdOffersStandIn.h"

namespace game {
namespace {

// The data assets the scene's components are wired to, fetched once by name.
struct SceneAssets {
    // The registry is borrowed, not owned, and may be null.
    explicit SceneAssets(const AssetRegistry* registry) : registry_(registry) {}

    template <class T>
    engine::Ref<T> Get(const char* name) const {
        // Without a registry every lookup gives an empty reference, so the wiring code can assign
        // the result without a check of its own.
        if (!registry_) return nullptr;
        return engine::Ref<T>(registry_->Get<T>(name));
    }

private:
    const AssetRegistry* registry_;
};

// Serves one build: the constructor loads the tuning, Run fills the references below, and the
// components keep their own copies once the builder is gone.
class Builder {
public:
    // The registry is picked up here and not looked up again, so it has to be current before a
    // Builder is made. Its absence is logged once here, not for each asset.
    Builder() : tuning_(TableTuning::Load()), assets_(AssetRegistry::Current()) {
        if (!AssetRegistry::Current()) engine::Log::Error("MainGame: no asset registry; the table runs unwired");
    }

    // The drop system copies the pointer, services and pooler; the table manager copies the dozer,
    // pooler, properties and drop system. A step moved ahead of one it depends on would copy an
    // empty reference, and nothing would log it.
    void Run() {
        BuildTable();
        BuildViewpoint();
        BuildServices();
        BuildPooler();
        BuildDropSystem();
        BuildTableManager();
        BuildGameManager();
        BuildTools();
    }

private:
    // May return null after logging, so callers either pass the result to Child, which accepts
    // null, or store it as an empty reference.
    engine::GameObject* Spawn(const char* resource) {
        engine::GameObject* object = PrefabLibrary::Spawn(resource);
        if (!object) engine::Log::Error("MainGame: {} is missing; the scene goes on without it", resource);
        return object;
    }

    // A null root gives null silently, because Spawn has already logged the missing prefab; only a
    // child absent from an existing table is logged here.
    static engine::GameObject* Child(engine::GameObject* root, const char* path) {
        engine::GameObject* child = root ? root->FindChild(path) : nullptr;
        if (root && !child) engine::Log::Error("MainGame: the table has no {}", path);
        return child;
    }

    // Each part is fitted on its own, so a table lacking one trigger still gets the others.
    // Without a "Pusher" child, dozer_ stays empty and the table manager receives it that way.
    void BuildTable() {
        engine::GameObject* table = Spawn("prefabs/Table");
        if (engine::GameObject* front = Child(table, "FrontTrigger")) front->AddComponent<TableCollisionDetection>();
        for (const char* side : {"LeftLossTrigger", "RightLossTrigger"}) {
            if (engine::GameObject* trigger = Child(table, side)) trigger->AddComponent<SideTablesCollider>();
        }
        for (const char* side : {"LeftEffectTrigger", "RightEffectTrigger"}) {
            engine::GameObject* trigger = Child(table, side);
            if (!trigger) continue;
            // FindChild is called directly, not through Child, so a trigger without a "FireBurst"
            // gets a null effect and no log line.
            trigger->AddComponent<SideTableVisualCollider>()._visualEffect = trigger->FindChild("FireBurst");
        }
        if (engine::GameObject* pusher = Child(table, "Pusher")) {
            const TableTuning::DozerConfig& config = tuning_.Dozer;
            dozer_ = pusher->AddComponent<Dozer>(config.CoinPusherMovementThreshold, config._coinPusherSpeed,
                                                 config._coinPusherDelay);
        }
    }

    void BuildViewpoint() {
        Spawn("prefabs/MainCamera");
        // Kept for BuildDropSystem; it is null when the prefab is missing.
        pointer_ = Spawn("prefabs/DropPointer");
    }

    void BuildServices() {
        auto& properties = engine::GameObject::Create("PlayerPropertiesManager").AddComponent<PlayerPropertiesStandIn>();
        // BuildTableManager asks for PlayerCoins, PlayerXp and PlayerScore by these same names, so
        // a renamed asset has to be changed in both places.
        properties._playerCoins = assets_.Get<IntVariable>("PlayerCoins");
        properties._playerGems = assets_.Get<IntVariable>("PlayerGems");
        properties._playerXp = assets_.Get<IntVariable>("PlayerXp");
        properties._playerScore = assets_.Get<IntVariable>("PlayerScore");
        properties._collectEvent = assets_.Get<IntGameEvent>("CollectEvent");
        properties._spawnRandomCoinsEvent = assets_.Get<GameEvent>("SpawnRandomCoinsEvent");
        properties.CoinsInformation = tuning_.PlayerProperties.CoinsInformation;
        properties._coinGeneratorCoolDown = tuning_.PlayerProperties._coinGeneratorCoolDown;
        properties_ = properties;
        shop_ = engine::GameObject::Create("ShopManager").AddComponent<ShopStandIn>();
        auto& offers = engine::GameObject::Create("SpecialAdOffers").AddComponent<SpecialAdOffersStandIn>();
        offers._defaultValueForCoinOffer = tuning_.SpecialAdOffers._defaultValueForCoinOffer;
        offers_ = offers;
    }

    void BuildPooler() {
        holder_ = engine::GameObject::Create("Coins");
        // The templates get a parent of their own, apart from the "Coins" object handed to the
        // pooler as its holder.
        engine::GameObject& templates = engine::GameObject::Create("Templates");
        auto& pooler = engine::GameObject::Create("ObjectPooler").AddComponent<ObjectPooler>();
        pooler._objectsHolder = holder_;
        pooler._onCreatePools = assets_.Get<GameEvent>("OnCreatePools");
        pooler._onCreateTableObjects = assets_.Get<GameEvent>("OnCreateTableObjects");
        for (const TableTuning::PoolConfig& config : tuning_.ObjectPooler) {
            engine::GameObject* prefab = MakeTemplate(config, templates);
            // MakeTemplate has already logged the missing template; this kind gets no pool and the
            // remaining ones are still built.
            if (!prefab) continue;
            pooler._pools.push_back({config.Tag, engine::Ref<engine::GameObject>(prefab), config.Size});
        }
        pooler_ = pooler;
    }

    // A copy of the data template that carries the game component of its kind. Like the
    // data template it is inactive, so the pool's copies are born inactive and wake only
    // when they are first spawned.
    engine::GameObject* MakeTemplate(const TableTuning::PoolConfig& config, engine::GameObject& templates) {
        engine::GameObject* source = PrefabLibrary::Load(config.Prefab);
        if (!source) {
            engine::Log::Error("MainGame: the pool of {} has no template {}", ObjectTypeName(config.Tag), config.Prefab);
            return nullptr;
        }
        // The component goes on a copy, so the loaded source stays unchanged and two pools may
        // name the same prefab without piling components onto it.
        engine::GameObject& prefab = engine::Instantiate(*source, &templates.transform());
        AddTableObjectComponent(prefab, config.Tag);
        return &prefab;
    }

    // Picks the component by kind and wires its event. `settings` is null when the tuning has no
    // entry for the kind; the component then keeps its own defaults.
    void AddTableObjectComponent(engine::GameObject& prefab, ObjectType kind) {
        const TableTuning::TemplateConfig* settings = tuning_.FindTemplate(kind);
        switch (kind) {
            case ObjectType::PowerUpCoin: {
                auto& powerUp = prefab.AddComponent<PowerUpCoin>(kind);
                powerUp._onPowerUpCollectEvent = assets_.Get<IntGameEvent>("PowerUpCollectEvent");
                return;
            }
            case ObjectType::CollectableCoin: {
                auto& coin = prefab.AddComponent<CollectableCoin>(kind);
                coin._onCollectableCoinCollect = assets_.Get<GameEvent>("CollectableCoinCollectEvent");
                return;
            }
            // Unlike the other cases, this constructor is not given the kind.
            case ObjectType::Collectable: {
                auto& collectable = prefab.AddComponent<Collectable>();
                collectable._collectableOnCollect = assets_.Get<IntArrayGameEvent>("CollectableCollectEvent");
                if (settings) {
                    collectable._initializeOnSpawn = settings->_initializeOnSpawn;
                    collectable._visualDefaultScale = settings->_visualDefaultScale;
                }
                return;
            }
            // Any kind without a case above becomes a plain Coin, including a value newly added to
            // ObjectType.
            default: {
                auto& coin = prefab.AddComponent<Coin>(kind);
                coin._collectEvent = assets_.Get<IntGameEvent>("CollectEvent");
                coin._tableShake = assets_.Get<GameEvent>("TableShakeEvent");
                // A kind without a template entry does not shake the table: the null test comes
                // first and gives false.
                coin._shakeTheTableWhenDropped = settings && settings->_shakeTheTableWhenDropped;
                return;
            }
        }
    }

    void BuildDropSystem() {
        const TableTuning::CoinDropSystemConfig& config = tuning_.CoinDropSystem;
        engine::GameObject& object = engine::GameObject::Create("CoinDropSystem");
        // The object sits 1.5 behind the far touch limit on z; a _maxTouchPositionZ of 4.0, for
        // example, puts it at z 2.5.
        object.transform().SetPosition({0.0f, 0.0f, config._maxTouchPositionZ - 1.5f});
        auto& drop = object.AddComponent<CoinDropSystem>();
        drop._adsCoinOfferPerDay = config._adsCoinOfferPerDay;
        drop._objectPooler = pooler_;
        drop._shopManager = shop_;
        drop._propertiesManager = properties_;
        drop._adsOfferManager = offers_;
        drop._gamePlayPause = assets_.Get<BoolVariable>("GamePlayPause");
        // Turns the list of layer numbers into a bit mask: layers 0 and 8 give 1 | 256 = 257. An
        // empty list leaves 0, which selects no layer.
        drop._whereToClick = 0u;
        for (int layer : config._whereToClick) {
            // Shifting a 32-bit value by a negative count or by 32 and more is undefined, so such
            // numbers are skipped without a log line. The unsigned 1u keeps layer 31 valid.
            if (layer >= 0 && layer < 32) drop._whereToClick |= 1u << layer;
        }
        drop._minTouchPositionX = config._minTouchPositionX;
        drop._maxTouchPositionX = config._maxTouchPositionX;
        drop._minTouchPositionY = config._minTouchPositionY;
        drop._maxTouchPositionY = config._maxTouchPositionY;
        drop._minTouchPositionZ = config._minTouchPositionZ;
        drop._maxTouchPositionZ = config._maxTouchPositionZ;
        drop._touchOffset = config._touchOffset;
        drop._coinsNormalDropChance = config._coinsNormalDropChance;
        drop._systemSpawnsZOffset = config._systemSpawnsZOffset;
        drop._systemCollectableSpawnZOffset = config._systemCollectableSpawnZOffset;
        drop._pointer = pointer_;
        drop_ = drop;
    }

    // Runs after the pooler, the dozer and the drop system exist, since it copies all three
    // references.
    void BuildTableManager() {
        auto& table = engine::GameObject::Create("TableManager").AddComponent<TableManager>();
        table.PlayerCoins = assets_.Get<IntVariable>("PlayerCoins");
        table._playerXp = assets_.Get<IntVariable>("PlayerXp");
        table._playerScore = assets_.Get<IntVariable>("PlayerScore");
        table._gamePlayPause = assets_.Get<BoolVariable>("GamePlayPause");
        table._vibrationMute = assets_.Get<BoolVariable>("VibrationMute");
        table._objectPooler = pooler_;
        table._dozer = dozer_;
        table.playerProperties = properties_;
        table._dropSystem = drop_;
        table._tableShake = assets_.Get<GameEvent>("TableShakeEvent");
        table._spawnRandomCoinsEvent = assets_.Get<GameEvent>("SpawnRandomCoinsEvent");
        table._cameraShake = assets_.Get<IntGameEvent>("CameraShakeEvent");
        // Despite the field's name this is OnCreateTableObjects, the event the pooler holds as
        // _onCreateTableObjects. OnCreatePools goes to the pooler and the loading sequence
        // instead.
        table._onCreatePools = assets_.Get<GameEvent>("OnCreateTableObjects");
        table._randomSpawnCooldown = tuning_.TableManager._randomSpawnCooldown;
        table._shakeForce = tuning_.TableManager._shakeForce;
        // Closes the circle between the two components: the drop system was built first and had no
        // table manager to point to until now.
        if (CoinDropSystem* drop = drop_.Get()) drop->_tableManager = table;
    }

    void BuildGameManager() {
        auto& manager = engine::GameObject::Create("GameManager").AddComponent<GameManager>();
        manager._needsInternet = tuning_.GameManager._needsInternet;
        manager._propertiesManager = properties_;
        manager._gamePlayPause = assets_.Get<BoolVariable>("GamePlayPause");
        // The interface draws these panels later; until then they are empty, hidden objects.
        manager._noInternetPopup = Hidden("NoInternetPopup");
        manager._tuturialCanvas = Hidden("TutorialCanvas");
        auto& loading = engine::GameObject::Create("LoadingSequence").AddComponent<LoadingSequenceStandIn>();
        // The same event the pooler was given in BuildPooler; the names must match for the loading
        // sequence to reach it.
        loading._onCreatePools = assets_.Get<GameEvent>("OnCreatePools");
        loading._loadingEnded = assets_.Get<GameEvent>("LoadingEnded");
    }

    // Creates the object and deactivates it at once, so the game manager has a real panel object
    // to refer to.
    static engine::GameObject& Hidden(const char* name) {
        engine::GameObject& object = engine::GameObject::Create(name);
        object.SetActive(false);
        return object;
    }

    // Comes last because the auto player needs the finished drop system.
    void BuildTools() {
        engine::GameObject::Create("InitlializeCoinsManager").AddComponent<InitlializeCoinsManager>();
        auto& player = engine::GameObject::Create("AutoPlayer").AddComponent<AutoPlayer>();
        player._dropSystem = drop_;
        player._tapsPerSecond = tuning_.AutoPlayer._tapsPerSecond;
        player._holdSeconds = tuning_.AutoPlayer._holdSeconds;
    }

    // FindTemplate hands out pointers into this object, so they are good only while the builder
    // lives.
    TableTuning tuning_;
    SceneAssets assets_;
    // This and the references below are empty until their build step has run.
    engine::Ref<Dozer> dozer_;
    engine::Ref<engine::GameObject> pointer_;
    engine::Ref<engine::GameObject> holder_;
    engine::Ref<IPlayerProperties> properties_;
    engine::Ref<IShop> shop_;
    engine::Ref<ISpecialAdOffers> offers_;
    engine::Ref<ObjectPooler> pooler_;
    engine::Ref<CoinDropSystem> drop_;
};

}  // namespace

// The scene argument is not used: objects are made through GameObject::Create and PrefabLibrary,
// which are not told a scene.
void MainGameSceneBuilder::Build(engine::Scene& scene) {
    (void)scene;
    // Installed now, not from the first physics callback that needs it: a module added while
    // the runtime walks its modules would upset the walk.
    TableServices::Current();
    Builder().Run();
}

}  // namespace game
