#pragma once

namespace engine {

enum class FontWeight { Regular, Bold };

}  // namespace engine
