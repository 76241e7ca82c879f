#pragma once

#include <glm/glm.hpp>

namespace bench {

// The benchmark table, shaped like the game's: a box whose top is at y = 0, thin side walls
// that end short of the front edge, a pusher plate sliding along z under a fixed back wall
// (which scrapes the coins off the plate's top as it retracts), and coins dropped from above.
struct TableLayout {
    float fixedStep = 0.02f;

    float tableWidth = 7.0f;    // along x, centred on 0
    float tableFrontZ = -5.0f;  // coins past it are won
    float tableBackZ = 7.5f;    // under the pusher
    float tableThickness = 1.0f;

    float wallThickness = 0.1f;
    float wallHeight = 1.5f;
    float wallFrontZ = -3.0f;  // in front of it coins can fall off the sides

    // The plate and the walls reach down into the table: a coin pressed against their lower
    // edge then meets a face to be pushed away by, never a bottom face pressing it into the
    // table.
    float sunkDepth = 0.5f;
    glm::vec3 pusherHalfExtents{3.49f, 0.5f, 2.5f};
    float pusherRestZ = 4.5f;  // centre at the back end of the stroke
    float pusherStroke = 2.0f;
    float pusherSpeed = 1.2f;  // units per second
    float pusherRest = 0.5f;   // seconds at each end

    // The back wall above the pusher's top, with a gap thinner than a coin.
    float backWallZ = 5.15f;
    float backWallThickness = 0.3f;
    float backWallGap = 0.03f;
    float backWallTop = 2.5f;

    float coinRadius = 0.35f;
    float coinHeight = 0.08f;
    float coinMass = 1.0f;
    float coinLinearDamping = 0.1f;
    float coinAngularDamping = 0.3f;
    // Bullet multiplies the two bodies' values: 0.5 against 0.5 grips like 0.25.
    float friction = 0.5f;
    float coinRestitution = 0.0f;

    float dropHeight = 3.0f;
    float dropMinZ = 0.0f;
    float dropMaxZ = 4.5f;
    float dropHalfWidth = 3.0f;

    float PusherTopY() const { return 2.0f * pusherHalfExtents.y - sunkDepth; }
    glm::vec3 PusherCenter(float z) const { return {0.0f, pusherHalfExtents.y - sunkDepth, z}; }
};

}  // namespace bench
