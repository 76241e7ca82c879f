#pragma once

#include <LinearMath/btScalar.h>

#include <vector>

class btPersistentManifold;
class btRigidBody;

namespace engine {

// Gives back the bounce that a contact made ahead of touching takes away. When a body is
// still a gap d away from what it lands on, the solver sends it off at e v - d / dt: slower
// than it came when it does not get there in the step, and slower than e v, from where it
// was stopped, when it does; 0.04 ahead that eats most of a low bounce. After the solver, a
// body landing so on something that does not move (fixed, held or kinematic) flies on as
// it came if it does not get there, and else leaves at e v from where the bounce would
// have taken it, (1 + e) d lower. Only pairs at least as
// bouncy as `Begin`'s `least` are touched: for coins (0.1 × 0.1) the bounce is too small to
// matter.
class SpeculativeBounce {
public:
    // Starts a step's pass. `restitutionThreshold` is the solver's: below that approach speed
    // it makes no bounce.
    void Begin(btScalar timeStep, btScalar restitutionThreshold, btScalar least);
    // Gives back the bounce of the manifold's landing, if it is one.
    void Apply(const btPersistentManifold& manifold);

private:
    btScalar timeStep_ = 0;
    btScalar restitutionThreshold_ = 0;
    btScalar least_ = 0;
    // Bodies given their bounce back in this step: each once, by its first landing point.
    std::vector<const btRigidBody*> done_;
};

}  // namespace engine
