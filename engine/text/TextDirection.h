#pragma once

namespace engine {

// A label's paragraph direction: where its lines start and how neutral characters between
// runs of different directions resolve. Farsi labels are right-to-left.
enum class TextDirection { LeftToRight, RightToLeft };

}  // namespace engine
