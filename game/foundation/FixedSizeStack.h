#pragma once

#include "engine/core/Log.h"

#include <optional>
#include <utility>
#include <vector>

namespace game {

// A stack of fixed capacity that drops its bottom element when pushed while full.
// Enumeration and ToArray cover every slot, bottom first, empty ones included (a popped
// slot keeps its element).
template <class T>
class FixedSizeStack {
public:
    // A capacity below one is a caller's mistake: it is logged and the stack gets one slot,
    // so the caller goes on with a working stack.
    explicit FixedSizeStack(int size) : _size(size) {
        if (_size <= 0) {
            engine::Log::Error("A Stack must have at least one element");
            _size = 1;
        }
        _stack.resize(static_cast<std::size_t>(_size));
    }

    int Size() const { return _size; }
    int Count() const { return _count; }

    void Push(T obj) {
        if (_count < _size) {
            _stack[Slot(_count++)] = std::move(obj);
            return;
        }
        for (int i = 1; i < _size; ++i) _stack[Slot(i - 1)] = std::move(_stack[Slot(i)]);
        _stack[Slot(_size - 1)] = std::move(obj);
    }

    // The top element, or nothing when empty.
    std::optional<T> Peek() const {
        if (_count == 0) return std::nullopt;
        return _stack[Slot(_count - 1)];
    }

    // Popping an empty stack is logged and gives nothing; the stack is left as it was.
    std::optional<T> Pop() {
        if (_count == 0) {
            engine::Log::Error("There is not element on the stack.");
            return std::nullopt;
        }
        --_count;
        return _stack[Slot(_count)];
    }

    const std::vector<T>& ToArray() const { return _stack; }
    auto begin() const { return _stack.begin(); }
    auto end() const { return _stack.end(); }

private:
    static std::size_t Slot(int index) { return static_cast<std::size_t>(index); }

    int _size;
    int _count = 0;
    std::vector<T> _stack;
};

}  // namespace game
