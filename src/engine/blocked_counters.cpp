#include "engine/blocked_counters.h"

#include <cstring>
#include <new>

namespace engine {

void BlockedCounters::Grids::Allocate(int rows, std::size_t stride) {
    rows_ = static_cast<std::size_t>(rows);
    stride_ = stride;
    data_.reset(static_cast<std::int32_t*>(std::calloc(rows_ * stride_, sizeof(std::int32_t))));
    if (!data_ && rows_ * stride_ > 0)
        throw std::bad_alloc();
}

void BlockedCounters::Grids::Clear() {
    if (data_)
        std::memset(data_.get(), 0, rows_ * stride_ * sizeof(std::int32_t));
}

void BlockedCounters::Resize(int blocks, int days, int classes, int teachers) {
    if (blocks == blocks_ && days == days_ && classes == classes_ && teachers == teachers_)
        return;
    blocks_ = blocks;
    days_ = days;
    classes_ = classes;
    teachers_ = teachers;
    const auto stride = static_cast<std::size_t>(days + 1) * store::kGridHours;
    // Rows 0 stay empty, as element 0 of every store array does.
    own_.Allocate(blocks + 1, stride);
    classBusy_.Allocate(classes + 1, stride);
    teacherBusy_.Allocate(teachers + 1, stride);
    raised_.assign(static_cast<std::size_t>(blocks) + 1, store::Slot{0, 0});
}

void BlockedCounters::Clear() {
    own_.Clear();
    ClearShared();
}

void BlockedCounters::ClearShared() {
    classBusy_.Clear();
    teacherBusy_.Clear();
    std::fill(raised_.begin(), raised_.end(), store::Slot{0, 0});
}

} // namespace engine
