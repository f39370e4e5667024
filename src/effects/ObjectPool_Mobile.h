// The mobile outline effects' own pool: the same pool as ObjectPool, kept apart so the
// two families of effects never share elements.
#pragma once
#include "effects/ObjectPool.h"

template <class T>
class ObjectPool_Mobile : public ObjectPool<T> {
public:
    using ObjectPool<T>::ObjectPool;
};
