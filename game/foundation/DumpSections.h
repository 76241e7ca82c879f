#pragma once

#include "engine/core/RuntimeModule.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace game {

// The members that subsystems add to the state dump, each under its own name, in the
// order they were added. A subsystem registers its sections when the game starts; the
// dump itself never changes for a new one.
class DumpSections final : public engine::RuntimeModule {
public:
    using Section = std::function<nlohmann::ordered_json()>;

    // The current runtime's sections, or null when none are installed.
    static DumpSections* Current();

    void Add(std::string name, Section section) { sections_.emplace_back(std::move(name), std::move(section)); }
    void WriteInto(nlohmann::ordered_json& dump) const;

private:
    std::vector<std::pair<std::string, Section>> sections_;
};

}  // namespace game
