// The mobile effects' list pool: like ListPool, with lists of its own.
#pragma once
#include <vector>

#include "effects/ObjectPool_Mobile.h"

template <class T>
class ListPool_Mobile {
public:
    static std::vector<T>* Get() { return s_ListPool.Get(); }
    static void Release(std::vector<T>* list) { s_ListPool.Release(list); }
    static const ObjectPool_Mobile<std::vector<T>>& Pool() { return s_ListPool; }

private:
    static inline ObjectPool_Mobile<std::vector<T>> s_ListPool{{}, [](std::vector<T>& l) { l.clear(); }};
};
