/*
 * Walks the blocks of a class, of a teacher, or of either one, and calls f with each block number
 * found. f returns true to stop the walk, and the visitor then returns true as well; false means
 * that the walk ran to its end. Indexed mode reads the lists of index_, the other mode scans the
 * blocks of the store, so the two agree as long as index_ matches the store.
 */
#pragma once

// Block visitors of Engine, shared by the engine's source files.

#include "engine/engine.h"

#include <algorithm>

namespace engine {

// A position outside 1..SinifCount() visits nothing and returns false; AdjustNeighbours relies on
// this when it passes 0 to skip the walk.
template <class F> bool Engine::VisitClass(int sinifPos, F&& f) const {
    if (sinifPos < 1 || sinifPos > s_.SinifCount())
        return false;
    if (mode_ == ScanMode::Indexed) {
        for (const int b : index_.ClassBlocks(sinifPos))
            if (f(b))
                return true;
        return false;
    }
    const int n = s_.BlockCount();
    for (int b = 1; b <= n; ++b)
        if (s_.blocks[b].sinifPos == sinifPos && f(b))
            return true;
    return false;
}

template <class F> bool Engine::VisitTeacher(int ogretmenPos, F&& f) const {
    if (ogretmenPos < 1 || ogretmenPos > s_.OgretmenCount())
        return false;
    if (mode_ == ScanMode::Indexed) {
        for (const int b : index_.TeacherBlocks(ogretmenPos))
            if (f(b))
                return true;
        return false;
    }
    const int n = s_.BlockCount();
    for (int b = 1; b <= n; ++b)
        if (s_.blocks[b].ogretmenPos == ogretmenPos && f(b))
            return true;
    return false;
}

template <class F> bool Engine::VisitClassOrTeacher(int sinifPos, int ogretmenPos, F&& f) const {
    const bool classOk = sinifPos >= 1 && sinifPos <= s_.SinifCount();
    const bool teacherOk = ogretmenPos >= 1 && ogretmenPos <= s_.OgretmenCount();
    if (mode_ == ScanMode::Indexed) {
        // Both lists ascend: merge them, visiting a block of both only once.
        const std::vector<int>& a = classOk ? index_.ClassBlocks(sinifPos) : index_.ClassBlocks(0);
        const std::vector<int>& t =
            teacherOk ? index_.TeacherBlocks(ogretmenPos) : index_.TeacherBlocks(0);
        std::size_t i = 0, j = 0;
        // With a = {2, 5} and t = {3, 5}, f gets 2, 3 and 5: on equal heads both indexes advance.
        while (i < a.size() || j < t.size()) {
            int b;
            if (j == t.size() || (i < a.size() && a[i] < t[j])) {
                b = a[i++];
            } else if (i == a.size() || t[j] < a[i]) {
                b = t[j++];
            } else {
                b = a[i++];
                ++j;
            }
            if (f(b))
                return true;
        }
        return false;
    }
    const int n = s_.BlockCount();
    for (int b = 1; b <= n; ++b) {
        const store::AtamaBlock& block = s_.blocks[b];
        // Without classOk and teacherOk, a position of 0 would match blocks whose own position is
        // 0.
        if (((classOk && block.sinifPos == sinifPos) ||
             (teacherOk && block.ogretmenPos == ogretmenPos)) &&
            f(b))
            return true;
    }
    return false;
}

} // namespace engine
