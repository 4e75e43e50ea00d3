#pragma once

#include "store/numbering.h"
#include "store/plan_store.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

namespace engine {

// The storage of the blocked counters of the placement test, cell (day, hour) of a grid at
// store::CellIndex(day, hour) for days 0..Days(). A block's counter is kept in parts: its
// own grid holds the reasons that concern the block alone (its teacher's closed hours,
// placed row siblings, lesson pairs); the reason that every block of a class or of a
// teacher shares, a placed block of that class or teacher covering the cell, is one count
// per class cell and per teacher cell (kept only while the engine indexes its lookups;
// a plain scan raises every block's own grid instead). Raised(b) is the slot a placed
// block raised its neighbours from, so that the blocks counted for both its class and its
// teacher can be told.
//
// The grids come from a zero-filled allocation mapped on demand: a period uses only the
// memory of its days and blocks.
class BlockedCounters {
public:
    // Sizes the grids; everything starts again at zero when a size changes.
    void Resize(int blocks, int days, int classes, int teachers);
    // Every count and raised slot back to zero.
    void Clear();
    void ClearShared();

    int Blocks() const { return blocks_; }
    int Days() const { return days_; }
    int Classes() const { return classes_; }
    int Teachers() const { return teachers_; }

    std::int32_t* Own(int b) { return own_.Row(b); }
    const std::int32_t* Own(int b) const { return own_.Row(b); }
    std::int32_t* ClassBusy(int cls) { return classBusy_.Row(cls); }
    const std::int32_t* ClassBusy(int cls) const { return classBusy_.Row(cls); }
    std::int32_t* TeacherBusy(int t) { return teacherBusy_.Row(t); }
    const std::int32_t* TeacherBusy(int t) const { return teacherBusy_.Row(t); }
    store::Slot& Raised(int b) { return raised_[static_cast<std::size_t>(b)]; }
    const store::Slot& Raised(int b) const { return raised_[static_cast<std::size_t>(b)]; }

private:
    // rows x stride counters from one zero-filled allocation.
    class Grids {
    public:
        void Allocate(int rows, std::size_t stride);
        void Clear();
        std::int32_t* Row(int r) { return data_.get() + static_cast<std::size_t>(r) * stride_; }
        const std::int32_t* Row(int r) const {
            return data_.get() + static_cast<std::size_t>(r) * stride_;
        }

    private:
        struct Free {
            void operator()(std::int32_t* p) const { std::free(p); }
        };
        std::unique_ptr<std::int32_t[], Free> data_;
        std::size_t rows_ = 0;
        std::size_t stride_ = 0;
    };

    int blocks_ = -1, days_ = -1, classes_ = -1, teachers_ = -1;
    Grids own_, classBusy_, teacherBusy_;
    std::vector<store::Slot> raised_;
};

} // namespace engine
