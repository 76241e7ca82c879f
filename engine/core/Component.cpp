#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

#include <typeinfo>

namespace engine {

Component::Component() = default;

Component::Component(const Component& other) : Object(other), enabled_(other.enabled_), phases_(other.phases_) {}

Component::~Component() = default;

Transform& Component::transform() const { return gameObject_->transform(); }

std::vector<Component*> Component::SiblingComponents() const {
    std::vector<Component*> siblings;
    if (!gameObject_) return siblings;
    for (const auto& component : gameObject_->components()) {
        if (!component->destroying_) siblings.push_back(component.get());
    }
    return siblings;
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (gameObject_) Runtime::Current().lifecycle().EnabledChanged(*this);
}

bool Component::IsActiveAndEnabled() const {
    return enableCalled_ && !destroying_ && gameObject_ && gameObject_->activeInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!IsActiveAndEnabled() && !(gameObject_ && gameObject_->activeInHierarchy())) {
        Log::Error("Routine couldn't be started because the game object '{}' is inactive",
                   gameObject_ ? gameObject_->name() : name());
        return {};
    }
    return Runtime::Current().routines().Start(std::move(routine), this);
}

void Component::StopRoutine(RoutineHandle handle) {
    if (handle) Runtime::Current().routines().Stop(handle);
}

void Component::StopAllRoutines() { Runtime::Current().routines().StopOwnedBy(this); }

std::unique_ptr<Component> Component::Clone() const {
    Log::Error("A component of type {} cannot be copied; derive it from ComponentOf<>", typeid(*this).name());
    return nullptr;
}

}  // namespace engine
