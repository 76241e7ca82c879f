#pragma once

#include <LinearMath/btScalar.h>

#include <functional>
#include <span>

class btCollisionObject;
class btPersistentManifold;

namespace engine {

// One pass after the poses are integrated that lifts every moving body out of the fixed and
// kinematic objects it has gone into. A jammed pile pressed by the plate holds its coins
// against the walls and the plate face with more force than eight solver passes can carry
// through it, and they settle centimetres deep. Fixed things cannot give way, so here the
// body alone gives: it is moved out along the contact normal to within `slop` of the surface
// and stops closing on it; the overlap with its neighbours this may make is theirs to share,
// and the solver spreads it out over the next steps.
class FixedContactProjection {
public:
    // `slop` (units) is the depth left alone: the solver's own correction keeps resting
    // contacts that deep, and taking it away would make them flicker.
    // `isHeld` tells a sleeping body held still (fixed for Bullet, but part of the pile, not
    // of the table: nothing is lifted out of it).
    // `manifolds` are those of the step between a body that is not fixed for Bullet and one
    // that is (fixed, kinematic or held).
    static void Apply(std::span<btPersistentManifold* const> manifolds, btScalar slop,
                      const std::function<bool(const btCollisionObject&)>& isHeld);
};

}  // namespace engine
