// Lists the mesh effects borrow for a rebuild and give back at its end, so steady
// redraws allocate no new lists. A list comes back empty, its capacity kept.
#pragma once
#include <vector>

#include "effects/ObjectPool.h"

template <class T>
class ListPool {
public:
    static std::vector<T>* Get() { return s_ListPool.Get(); }
    static void Release(std::vector<T>* list) { s_ListPool.Release(list); }
    static const ObjectPool<std::vector<T>>& Pool() { return s_ListPool; }

private:
    static inline ObjectPool<std::vector<T>> s_ListPool{{}, [](std::vector<T>& l) { l.clear(); }};
};
