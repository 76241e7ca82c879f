/*
 * Gives each new object its id and life token, and clears the token on destruction so that handles
 * read empty.
 */
#include "engine/core/Object.h"

#include "engine/core/Runtime.h"

namespace engine {
namespace {
std::uint64_t NewId() {
    Runtime* runtime = Runtime::TryCurrent();
    // Objects made while no runtime is current share the id 0.
    return runtime ? runtime->NextInstanceId() : 0;
}
}  // namespace

Object::Object(std::string name)
    : name_(std::move(name)), id_(NewId()), life_(std::make_shared<ObjectLife>(ObjectLife{this})) {}

Object::Object(const Object& other) : Object(other.name_) {}

Object::~Object() { life_->object = nullptr; }

}  // namespace engine
