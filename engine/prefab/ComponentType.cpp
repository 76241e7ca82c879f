/*
 * Applies one JSON object to a component by walking the members present in the node, not the
 * registered fields, so a field the data leaves out is never touched.
 */
#include "engine/prefab/ComponentType.h"

#include <algorithm>

namespace engine {

const ComponentType::Field* ComponentType::FindField(std::string_view name) const {
    auto it = fields_.find(name);
    return it == fields_.end() ? nullptr : &it->second;
}

void ComponentType::Configure(Component& component, const JsonNode& node, LoadContext& context,
                              std::string_view objectPath, std::initializer_list<std::string_view> skip) const {
    context.SetObject(objectPath);
    const LoadContext::Scope type = context.Enter(name_);
    for (const auto& [key, value] : node.items()) {
        if (std::find(skip.begin(), skip.end(), key) != skip.end()) continue;
        const LoadContext::Scope member = context.Enter(key);
        // An unknown or refused key only warns, so one bad member does not stop those after it.
        const Field* field = FindField(key);
        if (!field) {
            context.Warn("unknown field; ignored");
        } else if (!field->read(value, component, context)) {
            context.Warn("wrong type ({}); the default is kept", value.type_name());
        }
    }
    // These run even when fields were absent or refused, so a check must accept default values
    // too.
    for (const Validator& validator : validators_) validator(component, context);
}

}  // namespace engine
