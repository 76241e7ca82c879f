#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Services.h"
#include "engine/prefab/Limits.h"
#include "engine/prefab/LoadContext.h"

#include <glm/glm.hpp>

#include <charconv>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

class PrefabLoader;

// How a record type's members are read from data: a record declares
//   void Describe(engine::RecordFields<CoinDropChance>& fields);
// next to its type (found by argument-dependent lookup) and lists its members there.
template <class R>
class RecordFields {
public:
    using Reader = std::function<bool(const JsonNode&, R&, LoadContext&)>;
    struct Entry {
        std::string name;
        Reader read;
    };

    template <class V>
    RecordFields& Field(std::string name, V R::*member);
    // A number that must lie within `limits` (see Limits.h).
    template <class V, class L>
    RecordFields& Field(std::string name, V R::*member, Limits<L> limits);

    const std::vector<Entry>& entries() const { return entries_; }

private:
    std::vector<Entry> entries_;
};

// Reads one value of type V from data into `out`. False (with a warning naming the file
// and field, said by the caller) when the node has the wrong type; `out` keeps its value.
template <class V, class Enable = void>
struct FieldCodec;

namespace detail {
template <class T>
inline constexpr bool kIsRef = false;
template <class T>
inline constexpr bool kIsRef<Ref<T>> = true;
template <class T>
inline constexpr bool kIsVector = false;
template <class T>
inline constexpr bool kIsVector<std::vector<T>> = true;
template <class R>
concept DescribedRecord = std::is_class_v<R> && requires(RecordFields<R>& fields) { Describe(fields); };

// A colour written as "#RRGGBB" or "#RRGGBBAA".
bool ReadHexColour(std::string_view text, glm::vec4& out);
// Reads {"x":..,"y":..} members (or an array) into `count` floats.
bool ReadFloats(const JsonNode& node, float* out, int count, bool colour);
// The template object a {"prefab": name} reference names, loaded on demand.
GameObject* PrefabTemplate(std::string_view resource, LoadContext& context);
}  // namespace detail

template <>
struct FieldCodec<bool> {
    static bool Read(const JsonNode& node, bool& out, LoadContext&) {
        if (!node.is_boolean()) return false;
        out = node.get<bool>();
        return true;
    }
};

template <class I>
    requires(std::is_integral_v<I> && !std::is_same_v<I, bool>)
struct FieldCodec<I> {
    static bool Read(const JsonNode& node, I& out, LoadContext& context) {
        if constexpr (std::is_same_v<I, std::uint32_t>) {
            // A layer mask may be written as the list of its layers.
            if (node.is_array()) return ReadLayers(node, out, context);
        }
        if (!node.is_number_integer()) return false;
        const auto wide = node.get<std::int64_t>();
        if (node.is_number_unsigned() && node.get<std::uint64_t>() > std::uint64_t(std::numeric_limits<std::int64_t>::max())) {
            return false;
        }
        if (wide < std::int64_t(std::numeric_limits<I>::min()) || wide > std::int64_t(std::numeric_limits<I>::max())) {
            context.Warn("{} is out of range; kept {}", wide, out);
            return true;
        }
        out = static_cast<I>(wide);
        return true;
    }

private:
    static bool ReadLayers(const JsonNode& node, I& out, LoadContext& context) {
        I mask = 0;
        for (const JsonNode& layer : node) {
            if (!layer.is_number_integer() || layer.get<int>() < 0 || layer.get<int>() > 31) {
                context.Warn("a layer must be a number from 0 to 31; {} is skipped", layer.dump());
                continue;
            }
            mask |= I(1) << layer.get<int>();
        }
        out = mask;
        return true;
    }
};

template <class F>
    requires std::is_floating_point_v<F>
struct FieldCodec<F> {
    static bool Read(const JsonNode& node, F& out, LoadContext& context) {
        if (!node.is_number()) return false;
        const double value = node.get<double>();
        if (!std::isfinite(value) || std::abs(value) > double(std::numeric_limits<F>::max())) {
            context.Warn("{} is not a finite number; kept {}", node.dump(), out);
            return true;
        }
        out = static_cast<F>(value);
        return true;
    }
};

template <>
struct FieldCodec<std::string> {
    static bool Read(const JsonNode& node, std::string& out, LoadContext&) {
        if (!node.is_string()) return false;
        out = node.get<std::string>();
        return true;
    }
};

// Enumerations are written as their numbers.
template <class E>
    requires std::is_enum_v<E>
struct FieldCodec<E> {
    static bool Read(const JsonNode& node, E& out, LoadContext&) {
        if (!node.is_number_integer()) return false;
        out = static_cast<E>(node.get<std::underlying_type_t<E>>());
        return true;
    }
};

template <glm::length_t N>
struct FieldCodec<glm::vec<N, float, glm::defaultp>> {
    static bool Read(const JsonNode& node, glm::vec<N, float, glm::defaultp>& out, LoadContext&) {
        if constexpr (N == 4) {
            if (node.is_string()) return detail::ReadHexColour(node.get<std::string>(), out);
        }
        glm::vec<N, float, glm::defaultp> value = out;
        if (!detail::ReadFloats(node, &value[0], N, N == 4)) return false;
        out = value;
        return true;
    }
};

template <class V>
struct FieldCodec<std::vector<V>> {
    static bool Read(const JsonNode& node, std::vector<V>& out, LoadContext& context) {
        if (!node.is_array()) return false;
        std::vector<V> values(node.size());
        for (std::size_t i = 0; i < node.size(); ++i) {
            if (!FieldCodec<V>::Read(node[i], values[i], context)) {
                context.Warn("element {} has the wrong type; the list is kept as it was", i);
                return true;
            }
        }
        // A move hands over the elements' storage, so references deferred into them stay valid.
        out = std::move(values);
        return true;
    }
};

template <detail::DescribedRecord R>
struct FieldCodec<R> {
    static bool Read(const JsonNode& node, R& out, LoadContext& context) {
        if (!node.is_object()) return false;
        // Described once: a record's members do not change while the game runs.
        static const RecordFields<R> fields = [] {
            RecordFields<R> described;
            Describe(described);
            return described;
        }();
        for (const auto& [key, value] : node.items()) {
            const LoadContext::Scope member = context.Enter(key);
            auto entry = std::find_if(fields.entries().begin(), fields.entries().end(),
                                      [&key](const auto& e) { return e.name == key; });
            if (entry == fields.entries().end()) {
                context.Warn("unknown field; ignored");
            } else if (!entry->read(value, out, context)) {
                context.Warn("wrong type ({}); the default is kept", value.type_name());
            }
        }
        return true;
    }
};

// References: "path/in/file" (an object, or the component of the field's type on it),
// {"asset": "Name"} (a data asset), {"prefab": "prefabs/Name"} (a template object),
// {"service": true} (the registered service of the field's type), or null (empty).
// Paths are resolved once the whole file is built; a reference that cannot be resolved is
// a warning and the field starts empty.
template <class T>
struct FieldCodec<Ref<T>> {
    static bool Read(const JsonNode& node, Ref<T>& out, LoadContext& context) {
        if (node.is_null()) {
            out = nullptr;
            return true;
        }
        if (node.is_string()) {
            // Most references name an object built already; the rest wait for the whole file.
            out = FromObject(context.FindObject(node.get_ref<const std::string&>()));
            if (out) return true;
            std::string path = node.get<std::string>();
            std::string location = context.location();
            context.Defer([&out, &context, path = std::move(path), location = std::move(location)] {
                out = FromObject(context.FindObject(path));
                if (!out) Unresolved(context, location, "\"" + path + "\"");
            });
            return true;
        }
        if (!node.is_object() || node.size() != 1) return false;
        // Read through an iterator that outlives its use: a binding to *items().begin()
        // would name a temporary that is gone by the next line.
        const auto member = node.begin();
        const std::string& kind = member.key();
        const JsonNode& value = member.value();
        if (kind == "asset" && value.is_string()) {
            out = Cast(context.FindAsset(value.get<std::string>()));
        } else if (kind == "prefab" && value.is_string()) {
            out = FromObject(detail::PrefabTemplate(value.get<std::string>(), context));
        } else if (kind == "service" && value.is_boolean()) {
            if constexpr (!std::is_same_v<T, GameObject>) out = Services::Find<T>();
        } else {
            return false;
        }
        if (!out) Unresolved(context, context.location(), node.dump());
        return true;
    }

private:
    static Ref<T> FromObject(GameObject* object) {
        if (!object) return nullptr;
        if constexpr (std::is_same_v<T, GameObject>) {
            return Ref<T>(object);
        } else if constexpr (std::is_base_of_v<Component, T>) {
            return Ref<T>(object->GetComponent<T>());
        } else {
            for (Component* component : object->GetComponents<Component>()) {
                if (auto* part = dynamic_cast<T*>(component)) return Ref<T>(*component, part);
            }
            return nullptr;
        }
    }
    static Ref<T> Cast(Object* object) {
        if constexpr (std::is_base_of_v<Object, T>) {
            return Ref<T>(dynamic_cast<T*>(object));
        } else {
            auto* part = dynamic_cast<T*>(object);
            return part ? Ref<T>(*object, part) : nullptr;
        }
    }
    static void Unresolved(const LoadContext& context, const std::string& location, const std::string& what) {
        Log::Warning("{}: {}: reference {} cannot be resolved; the field starts empty", context.source(), location,
                     what);
    }
};

template <class R>
template <class V>
RecordFields<R>& RecordFields<R>::Field(std::string name, V R::*member) {
    entries_.push_back({std::move(name), [member](const JsonNode& node, R& record, LoadContext& context) {
                            return FieldCodec<V>::Read(node, record.*member, context);
                        }});
    return *this;
}

template <class R>
template <class V, class L>
RecordFields<R>& RecordFields<R>::Field(std::string name, V R::*member, Limits<L> limits) {
    entries_.push_back({std::move(name), [member, limits](const JsonNode& node, R& record, LoadContext& context) {
                            if (!FieldCodec<V>::Read(node, record.*member, context)) return false;
                            detail::Clamp(record.*member, limits, context);
                            return true;
                        }});
    return *this;
}

}  // namespace engine
