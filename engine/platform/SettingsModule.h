#pragma once

#include "engine/core/RuntimeModule.h"
#include "engine/platform/SettingsStore.h"

#include <cassert>
#include <memory>

namespace engine {

// Holds the runtime's settings store, which the Settings façade forwards to.
class SettingsModule final : public RuntimeModule {
public:
    explicit SettingsModule(std::unique_ptr<SettingsStore> store) : store_(std::move(store)) { assert(store_); }

    SettingsStore& store() { return *store_; }

private:
    std::unique_ptr<SettingsStore> store_;
};

}  // namespace engine
