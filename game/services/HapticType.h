#pragma once

namespace game {

// The device's haptic pulse kinds. The numbers are those of the platform's pattern list,
// which the staged table shake indexes by stage + 3.
enum class HapticType : int {
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
    RigidImpact = 7,
    SoftImpact = 8,
};

}  // namespace game
