/*
 * Holds a vector twice, as an initial and a runtime value, and lets code read and write only the
 * runtime one after construction.
 */
#pragma once

#include "engine/platform/GlmJson.h"
#include "game/foundation/DataAsset.h"

#include <glm/glm.hpp>

namespace game {

// A plain shared vector: no listeners, no notification. Loading copies the initial value
// into the runtime value.
class Vector3Variable final : public DataAsset {
public:
    static constexpr std::string_view kTypeName = "Vector3Variable";

    explicit Vector3Variable(std::string name, const glm::vec3& initialValue = glm::vec3(0.0f))
        : DataAsset(std::move(name)), _initialValue(initialValue), _runtimeValue(initialValue) {}

    std::string_view TypeName() const override { return kTypeName; }
    // Drops whatever SetValue stored before, since SetValue never touches the initial value.
    void OnLoad() override { _runtimeValue = _initialValue; }
    // The dump shows the runtime value, not the initial one.
    std::optional<nlohmann::ordered_json> ValueToJson() const override { return nlohmann::ordered_json(_runtimeValue); }

    void SetValue(const glm::vec3& value) { _runtimeValue = value; }
    // Refers to the live member, so a kept reference sees later SetValue calls.
    const glm::vec3& GetValue() const { return _runtimeValue; }
    const glm::vec3& InitialValue() const { return _initialValue; }

private:
    glm::vec3 _initialValue;
    glm::vec3 _runtimeValue;
};

}  // namespace game
