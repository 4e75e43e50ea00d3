/*
 * Allocates and zeroes the counter grids. Resize does nothing while all four sizes stay the same,
 * and Clear does nothing while clean_ holds. Kept results must be checked against Generation() as
 * well as the row versions, because clearing leaves the versions alone and a new allocation
 * restarts them.
 */
#include "engine/blocked_counters.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace engine {

template <class T> void BlockedCounters::Grids::Zeroed<T>::Allocate(std::size_t n) {
    size = n;
    data.reset(static_cast<T*>(std::calloc(n, sizeof(T))));
    // A null result for zero elements is no failure: a grid without masks asks for none.
    if (!data && n > 0)
        throw std::bad_alloc();
}

template <class T> void BlockedCounters::Grids::Zeroed<T>::Clear() {
    if (data)
        std::memset(data.get(), 0, size * sizeof(T));
}

void BlockedCounters::Grids::Allocate(int rows, int days) {
    days_ = static_cast<std::size_t>(days) + 1;
    const std::size_t dayRows = static_cast<std::size_t>(rows) * days_;
    counts_.Allocate(dayRows * store::kGridHours);
    masks_.Allocate(masked_ ? dayRows : 0);
    versions_.Allocate(dayRows);
}

void BlockedCounters::Grids::Clear() {
    counts_.Clear();
    masks_.Clear();
}

void BlockedCounters::Resize(int blocks, int days, int classes, int teachers) {
    if (blocks == blocks_ && days == days_ && classes == classes_ && teachers == teachers_)
        return;
    blocks_ = blocks;
    days_ = days;
    classes_ = classes;
    teachers_ = teachers;
    // Row 0 of each stays empty, as element 0 of every store array does.
    own_.Allocate(blocks + 1, days);
    classBusy_.Allocate(classes + 1, days);
    teacherBusy_.Allocate(teachers + 1, days);
    raised_.assign(static_cast<std::size_t>(blocks) + 1, store::Slot{0, 0});
    clean_ = true;
    ++generation_;
}

void BlockedCounters::Clear() {
    if (clean_)
        return;
    own_.Clear();
    ClearShared();
    clean_ = true;
}

// Leaves clean_ as it is, since own_ may still hold counts that a later Clear has to remove.
void BlockedCounters::ClearShared() {
    ++generation_;
    classBusy_.Clear();
    teacherBusy_.Clear();
    std::fill(raised_.begin(), raised_.end(), store::Slot{0, 0});
}

} // namespace engine
