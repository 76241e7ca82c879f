#pragma once

#include "engine/prefab/ComponentType.h"
#include "engine/prefab/FieldCodec.h"
#include "engine/prefab/Limits.h"

namespace engine {

// Lists a component type's fields for data, where the type is registered:
//   registry.Add<Dozer>("Dozer")
//       .Field("_coinPusherSpeed", &Dozer::_coinPusherSpeed)
//       .Property("mass", &Rigidbody::mass, &Rigidbody::SetMass);
// The defaults are the component's own member initialisers: nothing is declared twice.
template <class T>
class ComponentTypeBuilder {
public:
    explicit ComponentTypeBuilder(ComponentType& type) : type_(type) {}

    template <class V, class Owner>
        requires std::is_base_of_v<Owner, T>
    ComponentTypeBuilder& Field(std::string name, V Owner::*member) {
        type_.AddField(std::move(name), [member](const JsonNode& node, Component& component, LoadContext& context) {
            return FieldCodec<V>::Read(node, static_cast<T&>(component).*member, context);
        });
        return *this;
    }

    // A number (or vector of numbers) that must lie within `limits`.
    template <class V, class Owner, class L>
        requires std::is_base_of_v<Owner, T>
    ComponentTypeBuilder& Field(std::string name, V Owner::*member, Limits<L> limits) {
        type_.AddField(std::move(name),
                       [member, limits](const JsonNode& node, Component& component, LoadContext& context) {
                           V& value = static_cast<T&>(component).*member;
                           if (!FieldCodec<V>::Read(node, value, context)) return false;
                           detail::Clamp(value, limits, context);
                           return true;
                       });
        return *this;
    }

    // A check over several fields, run once the component's fields are read (a range whose
    // ends came in the wrong order, say); it warns through `context` and mends the value.
    ComponentTypeBuilder& Validate(std::function<void(T&, LoadContext&)> check) {
        type_.AddValidator([check = std::move(check)](Component& component, LoadContext& context) {
            check(static_cast<T&>(component), context);
        });
        return *this;
    }

    // A value behind a getter and a setter (engine components keep their state private).
    template <class Get, class Set>
    ComponentTypeBuilder& Property(std::string name, Get getter, Set setter) {
        return Accessor(std::move(name), getter, setter, [](auto&, LoadContext&) {});
    }
    template <class Get, class Set, class L>
    ComponentTypeBuilder& Property(std::string name, Get getter, Set setter, Limits<L> limits) {
        return Accessor(std::move(name), getter, setter,
                        [limits](auto& value, LoadContext& context) { detail::Clamp(value, limits, context); });
    }

    // A field read by a function of its own (a shape whose members depend on each other).
    ComponentTypeBuilder& Custom(std::string name, std::function<bool(const JsonNode&, T&, LoadContext&)> read) {
        type_.AddField(std::move(name), [read = std::move(read)](const JsonNode& node, Component& component,
                                                                 LoadContext& context) {
            return read(node, static_cast<T&>(component), context);
        });
        return *this;
    }

private:
    // `check` sees the value read, before the setter does.
    template <class Get, class Set, class Check>
    ComponentTypeBuilder& Accessor(std::string name, Get getter, Set setter, Check check) {
        // A path is resolved once the whole file is built, into what it was read into: the
        // copy below is gone by then. A reference takes Field, or Custom with a handle that
        // lives on.
        static_assert(!detail::kIsRef<std::decay_t<decltype((std::declval<T&>().*getter)())>>,
                      "a reference cannot be read through a getter and a setter");
        type_.AddField(std::move(name),
                       [getter, setter, check](const JsonNode& node, Component& component, LoadContext& context) {
                           T& typed = static_cast<T&>(component);
                           std::decay_t<decltype((typed.*getter)())> value = (typed.*getter)();
                           if (!FieldCodec<decltype(value)>::Read(node, value, context)) return false;
                           check(value, context);
                           (typed.*setter)(value);
                           return true;
                       });
        return *this;
    }

    ComponentType& type_;
};

}  // namespace engine
