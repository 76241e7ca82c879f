/*
 * Turns lifecycle calls into text entries such as "a.Awake", so tests can compare their order.
 * Three of the callbacks also run a hook set by the test.
 */
#pragma once

#include "engine/core/Component.h"

#include <functional>
#include <string>
#include <vector>

namespace engine::test {

// Writes every lifecycle call it gets, prefixed with its name, to a shared journal.
class RecordingComponent : public ComponentOf<RecordingComponent> {
public:
    RecordingComponent(std::string label, std::vector<std::string>& journal) : label_(std::move(label)), journal_(&journal) {}

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    // The entry is written before the hook runs, so calls that the hook sets off appear after it
    // in the journal.
    void Update() override {
        Note("Update");
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override {
        Note("OnDisable");
        if (onDisable) onDisable(*this);
    }
    void OnDestroy() override {
        Note("OnDestroy");
        if (onDestroy) onDestroy(*this);
    }

    // Hooks are empty unless a test sets them, and empty ones are skipped.
    std::function<void(RecordingComponent&)> onUpdate;
    std::function<void(RecordingComponent&)> onDisable;
    std::function<void(RecordingComponent&)> onDestroy;

private:
    void Note(const char* what) { journal_->push_back(label_ + "." + what); }

    std::string label_;
    // Borrowed: the journal must outlive the component, whose OnDestroy still writes to it.
    std::vector<std::string>* journal_;
};

}  // namespace engine::test
