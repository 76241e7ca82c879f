#pragma once

#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace engine {
class Scene;
}

namespace bench {

// What a built scene holds, to tell whether two ways of building it made the same thing:
// its objects, its components by type, and one line per object (path, active flag, tag,
// layer, local pose, component types, and the references and tuned values of the table's
// components, by the path or asset name they point at).
class SceneCensus {
public:
    static SceneCensus Of(const engine::Scene& scene);

    // One line per difference between `a` and `b`, named by what each holds; empty when they
    // hold the same.
    static std::vector<std::string> Differences(const SceneCensus& a, const SceneCensus& b, const char* aName,
                                                const char* bName);

    std::size_t objects() const { return objects_; }
    std::size_t components() const;

private:
    std::size_t objects_ = 0;
    std::map<std::string, int> componentsByType_;
    std::multiset<std::string> lines_;
};

}  // namespace bench
