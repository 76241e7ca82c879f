#pragma once

#include <glm/vec2.hpp>

#include <cstddef>
#include <vector>

class b2Body;

namespace engine {

class Collider2D;
class GameObject;
class Rigidbody2D;

// What the 2D world keeps for one Box2D body: a Rigidbody2D with the colliders it is made
// of, or one collider without a body (static). The world owns it; the components it names
// clear their links to it when they leave, and it is gone with them.
struct PhysicsEntry2D {
    enum class Kind { Body, Static };

    Kind kind = Kind::Static;
    GameObject* owner = nullptr;  // the object whose Transform the Box2D body follows
    Rigidbody2D* body = nullptr;  // for a body
    b2Body* box2d = nullptr;
    std::vector<Collider2D*> colliders;
    unsigned version = 0;  // of the owner's Transform when last in step with Box2D
    bool nested = false;   // a body inside another body's object
    bool movedThisStep = false;
    // Moved by MovePosition / MoveRotation in this step: the velocity to go back to after it.
    bool driven = false;
    glm::vec2 restoreLinear{0.0f};
    float restoreAngular = 0.0f;
    // Box2D drops a body's contacts when its type changes and finds them again within two
    // steps (a new fixture's, at once): its pairs carry over for that long, so nothing seems
    // to leave and come back.
    int holdPairs = 0;
    // The body's velocity before the step, for the relative velocity of new contacts.
    glm::vec2 linearBefore{0.0f};
    float angularBefore = 0.0f;  // radians per second
    std::size_t index = 0;       // in the world's list
};

}  // namespace engine
