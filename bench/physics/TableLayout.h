#pragma once

#include <glm/glm.hpp>

#include <vector>

namespace bench {

// A fixed box of the table, axis-aligned.
struct TableBox {
    glm::vec3 halfExtents;
    glm::vec3 center;
};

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
    // A wall along the front edge, standing on the table: nothing is won and the pile builds
    // up, as when a power-up walls the table in.
    bool frontWall = false;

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

    // This table walled in: side walls along the whole table and a front wall.
    TableLayout Walled() const {
        TableLayout walled = *this;
        walled.frontWall = true;
        walled.wallFrontZ = tableFrontZ;
        return walled;
    }

    // The table, the walls and the back wall (not the pusher).
    std::vector<TableBox> FixedBoxes() const {
        std::vector<TableBox> boxes;
        const float halfWidth = 0.5f * tableWidth;
        const float depth = tableBackZ - tableFrontZ;
        boxes.push_back({{halfWidth, 0.5f * tableThickness, 0.5f * depth},
                         {0.0f, -0.5f * tableThickness, 0.5f * (tableBackZ + tableFrontZ)}});
        const float height = wallHeight + sunkDepth;
        const float wallDepth = tableBackZ - wallFrontZ;
        for (float side : {-1.0f, 1.0f}) {
            boxes.push_back({{0.5f * wallThickness, 0.5f * height, 0.5f * wallDepth},
                             {side * (halfWidth + 0.5f * wallThickness), 0.5f * height - sunkDepth,
                              0.5f * (tableBackZ + wallFrontZ)}});
        }
        if (frontWall) {
            boxes.push_back({{halfWidth, 0.5f * height, 0.5f * wallThickness},
                             {0.0f, 0.5f * height - sunkDepth, tableFrontZ + 0.5f * wallThickness}});
        }
        const float backBottom = PusherTopY() + backWallGap;
        const float backHeight = backWallTop - backBottom;
        boxes.push_back({{halfWidth, 0.5f * backHeight, 0.5f * backWallThickness},
                         {0.0f, backBottom + 0.5f * backHeight, backWallZ}});
        return boxes;
    }
};

}  // namespace bench
