#pragma once

#include <vector>

namespace game {

class CustomList {
public:
    // Makes `destination` an element-by-element copy of `source`, keeping its identity
    // (whoever holds it sees the new contents). Copying a list onto itself leaves it as it is.
    template <class T>
    static void CopyList(const std::vector<T>& source, std::vector<T>& destination) {
        if (&source == &destination) return;
        destination.clear();
        destination.insert(destination.end(), source.begin(), source.end());
    }
};

}  // namespace game
