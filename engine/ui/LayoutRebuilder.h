#pragma once

namespace engine {

class Component;
class RectTransform;

// Brings the layout of interface trees up to date: fitted sizes, layout groups, then the
// scroll views' content inside their viewports.
//
// The interface pass lays out a root canvas only when something its layout depends on
// changed: a size, anchors or pivot, a child added, removed, activated or deactivated, a
// layout setting, a layout component turned on or off, or the canvas's own size (the
// screen). Those changes mark the canvas through MarkForRebuild; an unchanged interface
// costs nothing per frame. A pass that itself moved something is followed by one more,
// which settles what depends on it (a fitted list inside a group).
class LayoutRebuilder {
public:
    // The active subtree of `root`, at once (code that reads positions right after it
    // changed a layout).
    static void ForceRebuild(RectTransform& root);
    // Every enabled root canvas that was marked or changed size; the interface pass runs it
    // each frame.
    static void RebuildAll();
    // `changed` altered something layout depends on: its root canvas is laid out again.
    static void MarkForRebuild(const Component& changed);
};

}  // namespace engine
