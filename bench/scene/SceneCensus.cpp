/*
 * Turns a scene into text so that two scenes can be compared. Of starts at the roots, and Walk
 * counts objects and component types and stores one text block per object, made by Line from the
 * object's own state and the Settings of its components. Differences then compares two such
 * records: the totals, the counts per type and the blocks. References are written as paths or
 * asset names and not as addresses, which lets two separately built scenes match. A field that is
 * not printed here is not compared.
 */
#include "SceneCensus.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RtlText.h"
#include "game/progression/PlayerPropertiesManager.h"
#include "game/table/CameraManager.h"
#include "game/table/Coin.h"
#include "game/table/CoinDropSystem.h"
#include "game/table/Collectable.h"
#include "game/table/CollectParticlesManager.h"
#include "game/table/CollectPopup.h"
#include "game/table/CollectSignsManager.h"
#include "game/table/CollectableCoin.h"
#include "game/table/Dozer.h"
#include "game/table/GameManager.h"
#include "game/table/ObjectPooler.h"
#include "game/table/PowerUpCoin.h"
#include "game/table/SideTableVisualCollider.h"
#include "game/table/TableManager.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <type_traits>
#include <typeinfo>

namespace bench {
namespace {

// typeid on a reference to a polymorphic object gives the type of the actual object and not
// Component. The name serves both as the key of the counts per type and in the object's text.
std::string TypeName(const engine::Component& component) {
    const char* mangled = typeid(component).name();
    int status = 0;
    // __cxa_demangle returns a buffer obtained from malloc, so it has to be released with
    // std::free.
    std::unique_ptr<char, decltype(&std::free)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                          &std::free);
    // If demangling fails the mangled name is used, which still tells types apart. The text is
    // copied into the returned string before the buffer is freed.
    return status == 0 && demangled ? demangled.get() : mangled;
}

// Vectors are rounded to four decimals, which hides small float noise: 0.50001 and 0.5 both print
// as 0.5000. Single floats elsewhere are mostly printed with {}, the shortest text that reads back
// as the same value, so those have to match exactly.
std::string Vec(const glm::vec2& v) { return fmt::format("({:.4f},{:.4f})", v.x, v.y); }
std::string Vec(const glm::vec3& v) { return fmt::format("({:.4f},{:.4f},{:.4f})", v.x, v.y, v.z); }
std::string Vec(const glm::vec4& v) { return fmt::format("({:.4f},{:.4f},{:.4f},{:.4f})", v.x, v.y, v.z, v.w); }

// What a reference points at: an object or component by its path, a data asset by name.
template <class T>
std::string Target(const engine::Ref<T>& ref) {
    // An unset reference becomes a dash and so differs from a set one. if constexpr is needed
    // because the branches call members that other kinds of target need not have. For a component
    // the text is the path of its object, without the component's type.
    const T* target = ref.Get();
    if (!target) return "-";
    if constexpr (std::is_same_v<T, engine::GameObject>) {
        return target->Path();
    } else if constexpr (std::is_base_of_v<engine::Component, T>) {
        return target->gameObject().Path();
    } else {
        return target->name();
    }
}

// An empty result means that the component is none of the types handled here, and Settings takes
// it as the sign to try the next function. A branch that recognises a component must therefore
// return some text.
std::string Engine(const engine::Component& component) {
    if (const auto* body = dynamic_cast<const engine::Rigidbody*>(&component)) {
        // Enums are cast to int, here and below, because fmt has no default formatter for them.
        return fmt::format("mass={} drag={} angular={} kinematic={} gravity={} ccd={}", body->mass(), body->drag(),
                           body->angularDrag(), body->isKinematic(), body->useGravity(),
                           static_cast<int>(body->collisionDetectionMode()));
    }
    // The cast goes to the base class first, so that the values the colliders share are written in
    // one place. A collider that is neither a box nor a cylinder leaves the shape empty but still
    // gives a line.
    if (const auto* collider = dynamic_cast<const engine::Collider*>(&component)) {
        std::string shape;
        if (const auto* box = dynamic_cast<const engine::BoxCollider*>(collider)) shape = "size=" + Vec(box->size());
        if (const auto* cylinder = dynamic_cast<const engine::CylinderCollider*>(collider)) {
            shape = fmt::format("radius={} height={}", cylinder->radius(), cylinder->height());
        }
        return fmt::format("{} center={} trigger={} friction={} bounciness={}", shape, Vec(collider->center()),
                           collider->isTrigger(), collider->friction(), collider->bounciness());
    }
    if (const auto* mesh = dynamic_cast<const engine::MeshRenderer*>(&component)) {
        return fmt::format("{} '{}' size={} radius={} height={} colour={} rim={} metallic={} emissive={}", mesh->mesh,
                           mesh->model, Vec(mesh->size), mesh->radius, mesh->height, Vec(mesh->colour),
                           Vec(mesh->rimColour), mesh->metallic, mesh->emissive);
    }
    if (const auto* camera = dynamic_cast<const engine::Camera*>(&component)) {
        return fmt::format("fov={} near={} far={}", camera->fieldOfView(), camera->nearClipPlane(),
                           camera->farClipPlane());
    }
    return {};
}

// Keeps the same rule as Engine about the empty result. The lines include fields that the
// code-built scene leaves at their defaults, so a default that the scene data overrides shows up
// as well.
std::string Interface(const engine::Component& component) {
    if (const auto* rect = dynamic_cast<const engine::RectTransform*>(&component)) {
        return fmt::format("anchors={}-{} pivot={} position={} size={}", Vec(rect->anchorMin()), Vec(rect->anchorMax()),
                           Vec(rect->pivot()), Vec(rect->anchoredPosition()), Vec(rect->sizeDelta()));
    }
    if (const auto* text = dynamic_cast<const engine::RtlText*>(&component)) {
        return fmt::format("'{}' font='{}' size={} alignment={} rtl={} wrap={} colour={} raycast={}", text->text(),
                           text->font(), text->fontSize(), static_cast<int>(text->alignment()),
                           text->isRightToLeftText(), text->enableWordWrapping(), Vec(text->color()),
                           text->raycastTarget());
    }
    if (const auto* effect = dynamic_cast<const engine::ParticleSystem*>(&component)) {
        return fmt::format("duration={} looping={} onEnable={} rate={} burst={} max={} life={} speed={} size={} "
                           "colour={} radius={} gravity={} seed={} material={}:{}:{}",
                           effect->duration, effect->looping, effect->playOnEnable, effect->emissionRate,
                           effect->burstCount, effect->maxParticles, effect->startLifetime, effect->startSpeed,
                           effect->startSize, Vec(effect->startColour), effect->shapeRadius, Vec(effect->gravity),
                           effect->seed, effect->material.texture, Vec(effect->material.tint),
                           effect->material.additive);
    }
    return {};
}

std::string Sign(const game::CollectSign& sign) {
    return fmt::format("'{}':{}@{}", sign.displayText, Target(sign.eventPopup), Target(sign.parentTrans));
}

std::string Lane(const game::MovePosition& lane) {
    return fmt::format("{}->{}", Target(lane.startPosition), Target(lane.endPosition));
}

// Returns an empty string for a component it does not know. Lists are joined in their stored
// order, so the same entries in another order count as a difference.
std::string Feedback(const engine::Component& component) {
    if (const auto* camera = dynamic_cast<const game::CameraManager*>(&component)) {
        std::vector<std::string> stages;
        for (const auto& stage : camera->_shakeStagesProperties) stages.push_back(Target(stage));
        return fmt::format("shake={} stages=[{}]", Target(camera->_cameraShakeEvent), fmt::join(stages, " "));
    }
    if (const auto* signs = dynamic_cast<const game::CollectSignsManager*>(&component)) {
        std::vector<std::string> lines;
        for (const game::CollectSign& sign : signs->_signs) lines.push_back(Sign(sign));
        std::vector<std::string> lanes;
        for (const game::MovePosition& lane : signs->_movePositions) lanes.push_back(Lane(lane));
        return fmt::format("collect={} dozer={} signs=[{}] public={} lanes=[{}] publicLane={}",
                           Target(signs->_onCoinsCollectEvent), Target(signs->_dozer), fmt::join(lines, " "),
                           Sign(signs->_publicActivationSign), fmt::join(lanes, " "),
                           Lane(signs->_publicActivationMovePosition));
    }
    if (const auto* particles = dynamic_cast<const game::CollectParticlesManager*>(&component)) {
        std::vector<std::string> kinds;
        for (const game::CollectParticleData& kind : particles->_collectParticlesData) {
            // Reads as reward type, target path, texture, tint, additive flag and active flag,
            // joined by colons.
            kinds.push_back(fmt::format("{}:{}:{}:{}:{}:{}", static_cast<int>(kind.Currency), Target(kind.FinalPosition),
                                        kind.ParticleMaterial.texture, Vec(kind.ParticleMaterial.tint),
                                        kind.ParticleMaterial.additive, kind.Active));
        }
        return fmt::format("prefab={} kinds=[{}] pool={}", Target(particles->_particlePrefab), fmt::join(kinds, " "),
                           particles->_poolSize);
    }
    if (const auto* popup = dynamic_cast<const game::CollectPopup*>(&component)) {
        std::vector<std::string> texts;
        for (const auto& text : popup->localizes) texts.push_back(Target(text));
        return fmt::format("life={} localizes=[{}]", popup->life, fmt::join(texts, " "));
    }
    return {};
}

// Starts with what the droppables share and then adds a part for the actual class. The checks
// append to the line instead of returning early, so the shared part is kept whichever class
// follows.
std::string TableObject(const game::Droppable& droppable) {
    std::string line = fmt::format("kind={} collect={}", static_cast<int>(droppable.ObjectsType),
                                   Target(droppable._collectEvent));
    if (const auto* coin = dynamic_cast<const game::Coin*>(&droppable)) {
        line += fmt::format(" shakes={} shake={}", coin->_shakeTheTableWhenDropped, Target(coin->_tableShake));
    }
    if (const auto* powerUp = dynamic_cast<const game::PowerUpCoin*>(&droppable)) {
        line += " powerUp=" + Target(powerUp->_onPowerUpCollectEvent);
    }
    if (const auto* coin = dynamic_cast<const game::CollectableCoin*>(&droppable)) {
        line += " collectable=" + Target(coin->_onCollectableCoinCollect);
    }
    if (const auto* prize = dynamic_cast<const game::Collectable*>(&droppable)) {
        line += fmt::format(" prize={} initialise={} scale={}", Target(prize->_collectableOnCollect),
                            prize->_initializeOnSpawn, Vec(prize->_visualDefaultScale));
    }
    return line;
}

// Each pool is written as kind number, prefab path and size, so the silver coins of the code-built
// scene end in x260. The prefab's own content is not part of this line.
std::string Pooler(const game::ObjectPooler& pooler) {
    std::vector<std::string> pools;
    for (const game::Pool& pool : pooler._pools) {
        pools.push_back(fmt::format("{}:{}x{}", static_cast<int>(pool.Tag), Target(pool.Prefab), pool.Size));
    }
    return fmt::format("holder={} create={} tableObjects={} pools=[{}]", Target(pooler._objectsHolder),
                       Target(pooler._onCreatePools), Target(pooler._onCreateTableObjects), fmt::join(pools, " "));
}

// Prints the touch limits as (min,max) pairs for x, y and z, and the layer mask in hexadecimal.
// The code-built scene gives mask=0x100 and a box that starts with (-3.2,3.2)x(-0.5,1.5); its
// lower z limit is the component's default.
std::string DropSystem(const game::CoinDropSystem& drop) {
    std::vector<std::string> chances;
    for (const game::CoinDropChance& chance : drop._coinsNormalDropChance) {
        chances.push_back(fmt::format("{}:{}", static_cast<int>(chance.Type), chance.Chance));
    }
    return fmt::format("ads={} table={} pooler={} pause={} mask={:#x} box=({},{})x({},{})x({},{}) offset={} "
                       "chances=[{}] spawnZ={} collectableZ={} pointer={}",
                       drop._adsCoinOfferPerDay, Target(drop._tableManager), Target(drop._objectPooler),
                       Target(drop._gamePlayPause), drop._whereToClick, drop._minTouchPositionX,
                       drop._maxTouchPositionX, drop._minTouchPositionY, drop._maxTouchPositionY,
                       drop._minTouchPositionZ, drop._maxTouchPositionZ, drop._touchOffset, fmt::join(chances, " "),
                       drop._systemSpawnsZOffset, drop._systemCollectableSpawnZOffset, Target(drop._pointer));
}

// Apart from the cooldown and the force these are references, so two managers match when their
// targets have the same names or paths, although the objects belong to different scenes.
std::string Manager(const game::TableManager& table) {
    return fmt::format("coins={} xp={} score={} pause={} vibration={} pooler={} dozer={} drop={} shake={} "
                       "random={} camera={} create={} cooldown={} force={}",
                       Target(table.PlayerCoins), Target(table._playerXp), Target(table._playerScore),
                       Target(table._gamePlayPause), Target(table._vibrationMute), Target(table._objectPooler),
                       Target(table._dozer), Target(table._dropSystem), Target(table._tableShake),
                       Target(table._spawnRandomCoinsEvent), Target(table._cameraShake), Target(table._onCreatePools),
                       table._randomSpawnCooldown, table._shakeForce);
}

// The winnings become one coins/gems/xp/score group per entry, for example 10/1/5/20. A group does
// not name its kind, so its position in the list is what identifies it.
std::string Properties(const game::PlayerPropertiesManager& properties) {
    std::vector<std::string> winnings;
    for (const game::CoinsInformationScriptable& entry : properties._coinsInformation) {
        const game::CoinInformation& data = entry.Data;
        winnings.push_back(fmt::format("{}/{}/{}/{}", data.AddedCoin, data.AddedGems, data.AddedXp, data.AddedScore));
    }
    return fmt::format("coins={} gems={} xp={} score={} collect={} random={} winnings=[{}] everyTime={} "
                       "cooldown={} maxLevel={} maxLevelXp={}",
                       Target(properties._playerCoins), Target(properties._playerGems), Target(properties._playerXp),
                       Target(properties._playerScore), Target(properties._coinCollectEvent),
                       Target(properties._spawnRandomCoinsEvent), fmt::join(winnings, " "),
                       properties.initializeEveryTime, Target(properties._coinGeneratorCoolDown),
                       properties._maxFinalLevel, properties._maxFinalLevelXp);
}

// The tuned values and references of a component, as far as the comparison reads them.
std::string Settings(const engine::Component& component) {
    // The first function that returns text wins and the rest are not asked. These three each cover
    // several unrelated types and signal a miss with an empty string; the functions after them
    // take a specific type, so the cast is made here.
    if (std::string line = Engine(component); !line.empty()) return line;
    if (std::string line = Interface(component); !line.empty()) return line;
    if (std::string line = Feedback(component); !line.empty()) return line;
    if (const auto* droppable = dynamic_cast<const game::Droppable*>(&component)) return TableObject(*droppable);
    if (const auto* pooler = dynamic_cast<const game::ObjectPooler*>(&component)) return Pooler(*pooler);
    if (const auto* drop = dynamic_cast<const game::CoinDropSystem*>(&component)) return DropSystem(*drop);
    if (const auto* table = dynamic_cast<const game::TableManager*>(&component)) return Manager(*table);
    if (const auto* properties = dynamic_cast<const game::PlayerPropertiesManager*>(&component)) {
        return Properties(*properties);
    }
    // The remaining types are formatted in place. A field added to one of these components stays
    // out of the comparison until it is added to the matching format string.
    if (const auto* dozer = dynamic_cast<const game::Dozer*>(&component)) {
        return fmt::format("threshold={} speed={} delay={} renderer={}", dozer->CoinPusherMovementThreshold,
                           dozer->_coinPusherSpeed, dozer->_coinPusherDelay, Target(dozer->PusherRenderer));
    }
    if (const auto* manager = dynamic_cast<const game::GameManager*>(&component)) {
        return fmt::format("internet={} popup={} pause={} tutorial={}", manager->_needsInternet,
                           Target(manager->_noInternetPopup), Target(manager->_gamePlayPause),
                           Target(manager->_tuturialCanvas));
    }
    if (const auto* visual = dynamic_cast<const game::SideTableVisualCollider*>(&component)) {
        return "effect=" + Target(visual->_visualEffect);
    }
    // A type that no branch knows ends here with an empty string. Line still prints its type name
    // and enabled flag, but its values are not compared.
    return {};
}

// Writes one object as a block: its own state first, then an indented line per component. The
// block is stored as a single string, so one changed value makes the whole block differ.
// activeSelf is the object's own switch and does not tell whether its parents are active.
std::string Line(const engine::GameObject& object) {
    const engine::Transform& transform = object.transform();
    // The quaternion is printed as stored, in the order x, y, z, w. q and -q describe the same
    // turn but would print differently.
    const glm::quat& rotation = transform.localRotation();
    std::string line = fmt::format("{} active={} tag={} layer={} position={} rotation=({:.4f},{:.4f},{:.4f},{:.4f}) "
                                   "scale={}",
                                   object.Path(), object.activeSelf(), object.tag(), object.layer(),
                                   Vec(transform.localPosition()), rotation.x, rotation.y, rotation.z, rotation.w,
                                   Vec(transform.localScale()));
    // Components are printed in the order the object holds them, so the same ones in another order
    // change the text.
    for (const auto& component : object.components()) {
        line += fmt::format("\n    {} enabled={} {}", TypeName(*component), component->IsEnabled(), Settings(*component));
    }
    return line;
}

// Records the object before its children and does not filter on the active state, so switched-off
// objects it reaches are counted too. The three output parameters are shared by the whole
// recursion and are added to, never reset, so the caller has to start with an empty record.
void Walk(const engine::GameObject& object, std::size_t& objects, std::map<std::string, int>& byType,
          std::multiset<std::string>& lines) {
    ++objects;
    for (const auto& component : object.components()) ++byType[TypeName(*component)];
    // The multiset keeps duplicates: two objects with the same path and values are stored twice,
    // so losing one of them is noticed.
    lines.insert(Line(object));
    for (const engine::GameObject* child : object.children()) Walk(*child, objects, byType, lines);
}

}  // namespace

// Adds the subtree of each root to one record. What is collected is text and counts, with no
// pointers into the scene, so two scenes need not exist at the same time to be compared.
SceneCensus SceneCensus::Of(const engine::Scene& scene) {
    SceneCensus census;
    for (const engine::GameObject* root : scene.GetRootGameObjects()) {
        Walk(*root, census.objects_, census.componentsByType_, census.lines_);
    }
    return census;
}

// Summed from the counts per type on each call, so there is no second total to keep in step.
std::size_t SceneCensus::components() const {
    std::size_t total = 0;
    for (const auto& [type, count] : componentsByType_) total += static_cast<std::size_t>(count);
    return total;
}

// Returns one text per difference, and an empty list when the two records agree. The order is
// fixed: object total, component counts, then object blocks. aName and bName serve as labels and
// do not affect the result.
std::vector<std::string> SceneCensus::Differences(const SceneCensus& a, const SceneCensus& b, const char* aName,
                                                  const char* bName) {
    std::vector<std::string> differences;
    if (a.objects_ != b.objects_) {
        differences.push_back(fmt::format("objects: {} {}, {} {}", aName, a.objects_, bName, b.objects_));
    }
    // The union of the types on both sides, so that a type found in just one scene is reported
    // too. The set names each type once and gives the output a stable order.
    std::set<std::string> types;
    for (const auto& [type, count] : a.componentsByType_) types.insert(type);
    for (const auto& [type, count] : b.componentsByType_) types.insert(type);
    for (const std::string& type : types) {
        // find is used because the maps are const and operator[] would insert. A type missing on
        // one side counts as 0.
        const auto inA = a.componentsByType_.find(type);
        const auto inB = b.componentsByType_.find(type);
        const int countA = inA == a.componentsByType_.end() ? 0 : inA->second;
        const int countB = inB == b.componentsByType_.end() ? 0 : inB->second;
        if (countA != countB) differences.push_back(fmt::format("{}: {} {}, {} {}", type, aName, countA, bName, countB));
    }
    std::vector<std::string> onlyA;
    std::vector<std::string> onlyB;
    // set_difference needs sorted input, which a multiset provides, and it respects repeats: a
    // block held three times in a and once in b appears twice in onlyA. Each call reports just
    // what its second range lacks, so both directions are needed. An object with one changed value
    // therefore yields two entries, one for each side.
    std::set_difference(a.lines_.begin(), a.lines_.end(), b.lines_.begin(), b.lines_.end(), std::back_inserter(onlyA));
    std::set_difference(b.lines_.begin(), b.lines_.end(), a.lines_.begin(), a.lines_.end(), std::back_inserter(onlyB));
    for (const std::string& line : onlyA) differences.push_back(fmt::format("only in {}: {}", aName, line));
    for (const std::string& line : onlyB) differences.push_back(fmt::format("only in {}: {}", bName, line));
    return differences;
}

}  // namespace bench
