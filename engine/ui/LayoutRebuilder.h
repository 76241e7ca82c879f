#pragma once

namespace engine {

class RectTransform;

// Brings the layout of interface trees up to date: fitted sizes, layout groups, then the
// scroll views' content inside their viewports.
class LayoutRebuilder {
public:
    // The active subtree of `root`, at once (code that reads positions right after it
    // changed a layout).
    static void ForceRebuild(RectTransform& root);
    // Every enabled root canvas; the interface pass runs it each frame.
    static void RebuildAll();
};

}  // namespace engine
