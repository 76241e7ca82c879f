/*
 * Publishes the configured object through a shared variable on enable; disabling does not clear
 * it.
 */
#include "game/foundation/SetGameObjectVar.h"

#include "engine/core/Log.h"

namespace game {

void SetGameObjectVar::OnEnable() {
    if (!m_objectVariable) {
        engine::Log::Warning("SetGameObjectVar on '{}' has no variable", gameObject().name());
        return;
    }
    m_objectVariable->SetRuntimeValue(m_objectToSetTo);
}

}  // namespace game
