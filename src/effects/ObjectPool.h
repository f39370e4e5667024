// A pool of reusable elements: Get hands out a free one (or makes a new one), Release
// takes it back. The pool owns every element it made, so handed-out elements stay valid
// for the pool's life and nothing leaks.
#pragma once
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Log.h"

template <class T>
class ObjectPool {
public:
    using Action = std::function<void(T&)>;

    explicit ObjectPool(Action actionOnGet = {}, Action actionOnRelease = {})
        : m_ActionOnGet(std::move(actionOnGet)), m_ActionOnRelease(std::move(actionOnRelease)) {}

    int countAll() const { return countAll_; }
    int countInactive() const { return int(m_Stack.size()); }
    int countActive() const { return countAll() - countInactive(); }

    T* Get() {
        T* element;
        if (!m_Stack.empty()) {
            element = m_Stack.back();
            m_Stack.pop_back();
        } else {
            owned_.push_back(std::make_unique<T>());
            element = owned_.back().get();
            ++countAll_;
        }
        if (m_ActionOnGet) m_ActionOnGet(*element);
        return element;
    }

    // A second release of an element still free is refused, wherever it sits on the
    // stack: pushing it again would hand the same element to two borrowers.
    void Release(T* element) {
        if (!element) return;
        if (std::find(m_Stack.begin(), m_Stack.end(), element) != m_Stack.end()) {
            eng::LogError("Internal error. Trying to destroy object that is already released to pool.");
            return;
        }
        if (m_ActionOnRelease) m_ActionOnRelease(*element);
        m_Stack.push_back(element);
    }

private:
    std::vector<T*> m_Stack;  // free elements, the last released on top
    Action m_ActionOnGet, m_ActionOnRelease;
    int countAll_ = 0;
    std::vector<std::unique_ptr<T>> owned_;
};
