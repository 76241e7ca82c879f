/*
 * Connects a component to its object and to the runtime's shared services. Setting the enabled
 * flag goes through the lifecycle, which runs the matching callbacks, and routines go to the
 * scheduler with this component as their owner. A component not yet attached has no object, so
 * most methods test for that first.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

#include <typeinfo>

namespace engine {

Component::Component() = default;

// Only these settings are copied. The object pointer, progress flags and phase slots keep their
// defaults, so a clone starts unattached and unwoken.
Component::Component(const Component& other) : Object(other), enabled_(other.enabled_), phases_(other.phases_) {}

Component::~Component() = default;

Transform& Component::transform() const { return gameObject_->transform(); }

std::span<const std::unique_ptr<Component>> Component::Siblings() const {
    if (!gameObject_) return {};
    return gameObject_->components();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (gameObject_) Runtime::Current().lifecycle().EnabledChanged(*this);
}

bool Component::IsActiveAndEnabled() const {
    // Reads enableCalled_, not enabled_, so the answer is already false while OnDisable runs.
    return enableCalled_ && !destroying_ && gameObject_ && gameObject_->activeInHierarchy();
}

bool Component::IsBeingDestroyed() const { return destroying_ || (gameObject_ && gameObject_->IsBeingDestroyed()); }

RoutineHandle Component::StartRoutine(Routine routine) {
    const std::string& objectName = gameObject_ ? gameObject_->name() : name();
    if (IsBeingDestroyed()) {
        Log::Error("Routine couldn't be started because the game object '{}' is being destroyed", objectName);
        return {};
    }
    // The enabled flag is not tested: a disabled component on an active object may still start
    // routines.
    if (!gameObject_ || !gameObject_->activeInHierarchy()) {
        Log::Error("Routine couldn't be started because the game object '{}' is inactive", objectName);
        return {};
    }
    return Runtime::Current().routines().Start(std::move(routine), *this, RoutineScheduler::Tie::Activity);
}

void Component::StopRoutine(RoutineHandle handle) {
    if (handle) Runtime::Current().routines().Stop(handle);
}

void Component::StopAllRoutines() { Runtime::Current().routines().StopStartedBy(*this); }

std::unique_ptr<Component> Component::Clone() const {
    Log::Error("A component of type {} cannot be copied; derive it from ComponentOf<>", typeid(*this).name());
    return nullptr;
}

}  // namespace engine
