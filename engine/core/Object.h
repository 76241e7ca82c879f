#pragma once

#include "engine/core/ObjectLife.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

// Base of everything that lives in a scene: a name, an instance id and a life token that
// handles (Ref) watch.
class Object {
public:
    explicit Object(std::string name = {});
    // A copy is a new object: same name, fresh identity.
    Object(const Object& other);
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    std::uint64_t InstanceId() const { return id_; }
    const std::shared_ptr<ObjectLife>& Life() const { return life_; }

private:
    std::string name_;
    std::uint64_t id_;
    std::shared_ptr<ObjectLife> life_;
};

}  // namespace engine
