/*
 * Walks a borrowed marker list back and forth; index_ starts at -1, so Current gives null until
 * the first MoveNext.
 */
#include "objects/MvPlatformVisiblePoints.h"

ROLLIVAN_REGISTER(MvPlatformVisiblePoints)

void MvPlatformVisiblePoints::Reflect(eng::FieldTable<MvPlatformVisiblePoints>& t) {
    t.FIELD(Points);
}

bool MvPlatformVisiblePoints::PathEnumerator::MoveNext() {
    int n = points_ ? int(points_->size()) : 0;
    if (n == 0) return false;
    if (index_ < 0) {
        index_ = 0;
        return true;
    }
    if (n == 1) return true;
    // Turn round at either end.
    if (index_ + step_ >= n || index_ + step_ < 0) step_ = -step_;
    // With n = 3 at index 2, a step of 1 would reach 3, so it has become -1 and the walk goes to
    // 1.
    index_ += step_;
    return true;
}

eng::SceneObject* MvPlatformVisiblePoints::PathEnumerator::Current() const {
    if (!points_ || index_ < 0 || index_ >= int(points_->size())) return nullptr;
    return (*points_)[index_].get();
}
