/*
 * Shares one pose; both writers go through SetRuntimeValue, so listeners hear of a write even when
 * the pose is unchanged.
 */
#pragma once

#include "game/foundation/Pose.h"
#include "game/foundation/ScriptableVar.h"

namespace game {

class PoseVariable final : public ScriptableVar<Pose> {
public:
    static constexpr std::string_view kTypeName = "PoseVariable";
    using ScriptableVar::ScriptableVar;
    std::string_view TypeName() const override { return kTypeName; }

    void Enable() { SetRuntimeValue(InitialValue()); }
    void SetPose(const Pose& value) { SetRuntimeValue(value); }
    // Until OnAppStart has run this is the initial pose, even after SetPose.
    const Pose& GetValue() const { return RuntimeValue(); }
};

}  // namespace game
