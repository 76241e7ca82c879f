/*
 * Keeps the state of one file's build: the location for warnings, the roots that paths start from,
 * the queue of deferred references and the chain of enclosing files.
 */
#include "engine/prefab/LoadContext.h"

#include "engine/core/GameObject.h"
#include "engine/prefab/ComponentRegistry.h"

namespace engine {

std::string LoadContext::location() const {
    std::string location = object_.empty() ? std::string("(root)") : object_;
    for (std::size_t i = 0; i < names_.size(); ++i) {
        location += i == 0 ? ": " : ".";
        location += names_[i];
    }
    return location;
}

// Call this with no Scope alive: a Scope's destructor pops from names_, which is emptied here.
void LoadContext::SetObject(std::string_view path) {
    object_.assign(path);
    names_.clear();
}

GameObject* LoadContext::FindObject(std::string_view path) const {
    if (!sceneFile_ && !roots_.empty()) {
        if (path.empty() || path == ".") return roots_.front();
        return roots_.front()->FindChild(path);
    }
    const std::size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    // Top objects may share a name. "Table/Slot" tries each root called Table until one has a
    // Slot, while plain "Table" gives the first.
    for (GameObject* root : roots_) {
        if (root->name() != first) continue;
        if (slash == std::string_view::npos) return root;
        if (GameObject* found = root->FindChild(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

void LoadContext::ResolveDeferred() {
    // A resolution may defer more (a reference inside a record read late): walk by index.
    for (std::size_t i = 0; i < deferred_.size(); ++i) deferred_[i]();
    deferred_.clear();
}

Object* LoadContext::FindAsset(std::string_view name) const { return registry_.FindAsset(name); }

// Starts at this context itself, so a file that names itself directly is found as well as one
// further up.
bool LoadContext::IsBuilding(std::string_view resource) const {
    for (const LoadContext* context = this; context; context = context->parent_) {
        if (context->source_ == resource) return true;
    }
    return false;
}

std::string LoadContext::Chain() const {
    std::string chain = source_;
    // Walks outwards and prepends, so the outermost file comes first.
    for (const LoadContext* context = parent_; context; context = context->parent_) {
        chain = context->source_ + " → " + chain;
    }
    return chain;
}

}  // namespace engine
