#include "engine/prefab/ComponentType.h"

#include <algorithm>

namespace engine {

const ComponentType::Field* ComponentType::FindField(std::string_view name) const {
    auto it = std::find_if(fields_.begin(), fields_.end(), [name](const Field& field) { return field.name == name; });
    return it == fields_.end() ? nullptr : &*it;
}

void ComponentType::Configure(Component& component, const JsonNode& node, LoadContext& context,
                              std::string_view objectPath, std::initializer_list<std::string_view> skip) const {
    for (const auto& [key, value] : node.items()) {
        if (std::find(skip.begin(), skip.end(), key) != skip.end()) continue;
        context.SetLocation(fmt::format("{}: {}.{}", objectPath.empty() ? "(root)" : objectPath, name_, key));
        const Field* field = FindField(key);
        if (!field) {
            context.Warn("unknown field; ignored");
        } else if (!field->read(value, component, context)) {
            context.Warn("wrong type ({}); the default is kept", value.type_name());
        }
    }
    context.SetLocation(fmt::format("{}: {}", objectPath.empty() ? "(root)" : objectPath, name_));
    for (const Validator& validator : validators_) validator(component, context);
}

}  // namespace engine
