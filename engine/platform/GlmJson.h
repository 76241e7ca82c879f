#pragma once

#include "engine/platform/Json.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

// The stored form of positions and rotations: {"x":..,"y":..,"z":..} and
// {"x":..,"y":..,"z":..,"w":..}. Every member is required when reading (a missing or
// non-numeric one throws nlohmann's exception, which Json::Read turns into a log line).
// Floats are written in their shortest form that reads back to the same float.
namespace nlohmann {

template <>
struct adl_serializer<glm::vec3> {
    template <class Document>
    static void to_json(Document& json, const glm::vec3& value) {
        json = Document::object();
        json["x"] = engine::Json::Compact(value.x);
        json["y"] = engine::Json::Compact(value.y);
        json["z"] = engine::Json::Compact(value.z);
    }

    template <class Document>
    static void from_json(const Document& json, glm::vec3& value) {
        value = glm::vec3(json.at("x").template get<float>(), json.at("y").template get<float>(),
                          json.at("z").template get<float>());
    }
};

template <>
struct adl_serializer<glm::quat> {
    template <class Document>
    static void to_json(Document& json, const glm::quat& value) {
        json = Document::object();
        json["x"] = engine::Json::Compact(value.x);
        json["y"] = engine::Json::Compact(value.y);
        json["z"] = engine::Json::Compact(value.z);
        json["w"] = engine::Json::Compact(value.w);
    }

    // glm's constructor takes w first.
    template <class Document>
    static void from_json(const Document& json, glm::quat& value) {
        value = glm::quat(json.at("w").template get<float>(), json.at("x").template get<float>(),
                          json.at("y").template get<float>(), json.at("z").template get<float>());
    }
};

}  // namespace nlohmann
