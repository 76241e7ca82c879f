#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace game {

// How a variable's value is read from assets.json, written to the state dump and shown in
// its debug log line. Reading is strict (a number is not a bool, 1.5 is not an int) and
// throws std::exception on a mismatch; the loader turns that into a log line.
template <class T>
struct VariableValue {
    static nlohmann::ordered_json ToJson(const T& value) { return nlohmann::ordered_json(value); }
    static T FromJson(const nlohmann::ordered_json& json) { return json.get<T>(); }
    static std::string ToText(const T& value) { return ToJson(value).dump(); }
};

template <>
struct VariableValue<bool> {
    static nlohmann::ordered_json ToJson(bool value) { return value; }
    static bool FromJson(const nlohmann::ordered_json& json) {
        if (!json.is_boolean()) throw std::invalid_argument("expected true or false");
        return json.get<bool>();
    }
    static std::string ToText(bool value) { return value ? "true" : "false"; }
};

template <>
struct VariableValue<int> {
    static nlohmann::ordered_json ToJson(int value) { return value; }
    static int FromJson(const nlohmann::ordered_json& json) {
        if (!json.is_number_integer()) throw std::invalid_argument("expected a whole number");
        if (json.is_number_unsigned()) {
            const auto value = json.get<std::uint64_t>();
            if (value > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
                throw std::out_of_range("the number does not fit a 32-bit int");
            }
            return static_cast<int>(value);
        }
        const auto value = json.get<std::int64_t>();
        if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
            throw std::out_of_range("the number does not fit a 32-bit int");
        }
        return static_cast<int>(value);
    }
    static std::string ToText(int value) { return fmt::format("{}", value); }
};

template <>
struct VariableValue<float> {
    // Written through its shortest text so that 0.8f dumps as 0.8, not 0.800000011920929.
    static nlohmann::ordered_json ToJson(float value) {
        const std::string text = fmt::format("{}", value);
        double shortest = 0.0;
        std::from_chars(text.data(), text.data() + text.size(), shortest);
        return shortest;
    }
    static float FromJson(const nlohmann::ordered_json& json) {
        if (!json.is_number()) throw std::invalid_argument("expected a number");
        // Read wide: a number beyond the float range would otherwise arrive as infinity.
        const auto value = json.get<double>();
        if (std::abs(value) > std::numeric_limits<float>::max()) {
            throw std::out_of_range("the number does not fit a float");
        }
        return static_cast<float>(value);
    }
    static std::string ToText(float value) { return fmt::format("{}", value); }
};

template <>
struct VariableValue<std::string> {
    static nlohmann::ordered_json ToJson(const std::string& value) { return value; }
    static std::string FromJson(const nlohmann::ordered_json& json) {
        if (!json.is_string()) throw std::invalid_argument("expected a text");
        return json.get<std::string>();
    }
    static std::string ToText(const std::string& value) { return value; }
};

// A scene object is named by its path in the dump. Scenes do not exist when assets load,
// so assets.json can only hold null for one.
template <>
struct VariableValue<engine::Ref<engine::GameObject>> {
    static nlohmann::ordered_json ToJson(const engine::Ref<engine::GameObject>& value) {
        return value ? nlohmann::ordered_json(value->Path()) : nlohmann::ordered_json(nullptr);
    }
    static engine::Ref<engine::GameObject> FromJson(const nlohmann::ordered_json& json) {
        if (!json.is_null()) throw std::invalid_argument("a scene object cannot be named here; use null");
        return {};
    }
    static std::string ToText(const engine::Ref<engine::GameObject>& value) {
        return value ? value->name() : std::string("null");
    }
};

template <>
struct VariableValue<std::vector<engine::Ref<engine::GameObject>>> {
    using List = std::vector<engine::Ref<engine::GameObject>>;
    static nlohmann::ordered_json ToJson(const List& list) {
        nlohmann::ordered_json json = nlohmann::ordered_json::array();
        for (const auto& object : list) json.push_back(VariableValue<engine::Ref<engine::GameObject>>::ToJson(object));
        return json;
    }
    static List FromJson(const nlohmann::ordered_json& json) {
        if (!json.is_null() && !(json.is_array() && json.empty())) {
            throw std::invalid_argument("a scene object list starts empty; use []");
        }
        return {};
    }
    static std::string ToText(const List& list) { return ToJson(list).dump(); }
};

}  // namespace game
