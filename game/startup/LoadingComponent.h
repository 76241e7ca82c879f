#pragma once

#include "engine/core/Action.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace game {

// The base of every component that must finish something before play; the start-up
// sequence waits for each one listed in its loadable components.
class LoadingComponent : public engine::ComponentOf<LoadingComponent> {
public:
    engine::Event<>& OnLoaded() { return _onLoaded; }

    // Says so in the log and tells every listener.
    void OnLoadedInvoke();
    // Asks the component to try again; the start-up calls it while it waits too long.
    virtual void ForceLoad() {}
    // It has reported loaded at least once.
    bool IsLoaded() const { return _loaded; }
    // The component that does this one's work: itself, or, for a single instance whose later
    // copy removes itself, the instance that stays.
    virtual LoadingComponent* Serving() { return this; }

private:
    engine::Event<> _onLoaded;
    bool _loaded = false;
};

}  // namespace game
