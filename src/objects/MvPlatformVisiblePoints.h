// The marker path of a platform, for the editor: walks the markers back and forth.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

class MvPlatformVisiblePoints : public eng::Behaviour {
    ROLLIVAN_COMPONENT(MvPlatformVisiblePoints)
public:
    std::vector<eng::Ref<eng::SceneObject>> Points;

    // Markers in the order 0, 1, ..., n-1, n-2, ..., 0, 1, ... without end.
    class PathEnumerator {
    public:
        explicit PathEnumerator(const std::vector<eng::Ref<eng::SceneObject>>* points) : points_(points) {}
        // False when there are no markers; otherwise steps to the next one.
        bool MoveNext();
        eng::SceneObject* Current() const;
        int CurrentIndex() const { return index_; }

    private:
        const std::vector<eng::Ref<eng::SceneObject>>* points_;
        int index_ = -1;
        int step_ = 1;
    };

    static void Reflect(eng::FieldTable<MvPlatformVisiblePoints>& t);
    PathEnumerator GetPathEnumerator() const { return PathEnumerator(&Points); }
};
