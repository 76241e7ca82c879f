#pragma once

#include <string>
#include <vector>

namespace bench {

// Flat-coin experiments against Newtonian mechanics, in our world and in stock Bullet beside
// it: what a step of 0.02 s should give by the equations stepped the way the solver steps
// them, and what each world gives.
class Validation {
public:
    struct Result {
        std::string experiment;
        std::string measure;
        double expected = 0.0;
        double ours = 0.0;
        double stock = 0.0;
        // How far a world may be from `expected`, as a share of it (relative) or in units.
        double tolerance = 0.0;
        bool relative = true;
        // A bound instead: a world passes at or below `expected` (the tolerance is unused).
        bool atMost = false;
    };

    static std::vector<Result> Run();
    static void Print(const std::vector<Result>& results);
};

}  // namespace bench
