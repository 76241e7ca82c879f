#pragma once

#include <glm/glm.hpp>

namespace engine {

// How the physics world simulates. The defaults are tuned for a table of coins: a calm pile
// that falls asleep soon after it stops, at a fraction of stock Bullet's cost.
struct PhysicsSettings {
    glm::vec3 gravity{0.0f, -9.81f, 0.0f};

    // Analytic contacts for cylinders (coins) against cylinders, boxes and planes instead of
    // Bullet's generic convex path.
    bool discContacts = true;

    // Contacts are kept for gaps up to this (units). A coin slapping flat onto the table swings
    // its far rim down by several centimetres a step; Bullet's default gap (a fiftieth of the
    // smaller shape's size, 7 mm for a coin) lets it sink into the table before it is stopped.
    float contactMargin = 0.04f;
    // Disc contacts are made ahead of touching as far as the two bodies can close in a step
    // by their relative motion, also beyond the margin: a coin landing at 7 units/s travels
    // 0.14 a step, and capped at the margin it dipped a tenth of a unit into the table before
    // it was stopped. Off, they reach as far as both can travel, up to the margin.
    bool contactsReachTheStep = true;
    // Pairs at least this bouncy (the product of the two colliders' bounciness) get back
    // after the solver the bounce that a contact made ahead of touching takes away: landing
    // from a gap d, the solver bounces a body at e v - d / dt, and 0.04 ahead that left a
    // tenth of a 0.6 bounce. 0 turns it off. Coins (0.1 × 0.1) are below it.
    float bounceBackFrom = 0.05f;

    // A coin lying face on a moving coin gets one friction for the whole face (two rows at its
    // centre and one against twisting) instead of one row at each of its points, which resist
    // slipping along one direction only: a coin on a moving coin slipped freely across it.
    // Off, every contact keeps Bullet's row a point.
    bool patchFriction = true;

    // Solver passes per step. Eight hold a stack of a few coins still; with fewer it creeps.
    int solverIterations = 8;
    // After the solver, one pass from the bottom of each stack up keeps every body from
    // closing on what it rests on: the solver alone moves support up a stack a coin a pass,
    // and a stack of 20 sank into itself and toppled within a second (50 passes did not hold
    // it either).
    bool shockPropagation = true;
    // After the poses, a body deeper than this (units) in a fixed or kinematic object is
    // lifted out to this depth and stops closing on it: a pile jammed by the plate otherwise
    // holds coins several centimetres inside the walls and the plate face. 0 turns it off.
    float fixedSlop = 0.005f;
    // Share of the position error (penetration) the solver corrects per step.
    float contactErp = 0.4f;
    // Penetrations deeper than this (negative, units) are pushed apart without adding velocity,
    // so that a coin pressed into the pile by the pusher slides out instead of jumping out.
    float splitImpulseThreshold = -0.002f;

    // Slow turning of a slow body (a coin rocking on its rim, or rolling to a stop) loses
    // this share of itself each step: a pile's coins otherwise rock about the one rim point
    // they rest on, and keep the whole pile awake.
    float settleLinearSpeed = 0.5f;   // units per second
    float settleAngularSpeed = 2.0f;  // radians per second
    float settleDamping = 0.3f;
    // Bullet's rolling friction, for every dynamic body, does the same job physically but
    // adds three solver rows to every contact: about half again the cost of a step.
    float rollingFriction = 0.0f;

    // Bodies that stay slower than these for `sleepTime` seconds, and are then slower than
    // the wake speeds below, fall asleep and cost nothing until something wakes them. (A coin
    // starting from rest down a slope just too steep for its friction is still below the
    // sleep speeds after the sleep time; it must not be stopped for good.)
    float sleepLinearSpeed = 0.15f;   // units per second
    float sleepAngularSpeed = 0.4f;   // radians per second
    float sleepTime = 0.5f;           // seconds
    // A pile sleeps in parts: each body on its own, held still while asleep, woken by a body
    // faster than these touching it. Without it a group of touching bodies sleeps only as a
    // whole, and a pile stirred at one end stays awake all through.
    bool sleepInParts = true;
    float wakeLinearSpeed = 0.12f;   // units per second
    float wakeAngularSpeed = 0.4f;   // radians per second

    // How far (units) a fast body may end up inside another after its swept motion is clamped.
    float allowedCcdPenetration = 0.005f;

    // Objects are sorted for pairing within this distance of the origin along each axis
    // (units); beyond it they still collide, only less cheaply.
    float worldHalfExtent = 100.0f;

    // Ray casts without a limit stop this far away (units).
    float maxRayDistance = 10000.0f;
};

}  // namespace engine
