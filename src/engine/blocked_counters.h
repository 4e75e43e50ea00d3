#pragma once

#include "engine/hour_bits.h"
#include "store/numbering.h"
#include "store/plan_store.h"

#include <bit>
#include <cassert>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

namespace engine {

// The storage of the blocked counters of the placement test, for days 0..Days() and hours
// 0..16. A block's counter is kept in parts: its own grid holds the reasons that concern
// the block alone (its teacher's closed hours, placed row siblings, lesson pairs); the
// reason that every block of a class or of a teacher shares, a placed block of that class
// or teacher covering the cell, is one count per class cell and per teacher cell (kept only
// while the engine indexes its lookups; a plain scan raises every block's own grid
// instead). Raised(b) is the slot a placed block raised its neighbours from, so that the
// blocks counted for both its class and its teacher can be told.
//
// A day's mask has bit h set while the count of hour h is not 0 (hours are passed as such
// bits too),
// so that a day's free hours are a few bit operations. The grids come from a zero-filled
// allocation mapped on demand: a period uses only the memory of its days and blocks.
class BlockedCounters {
public:
    // Sizes the grids; everything starts again at zero when a size changes.
    void Resize(int blocks, int days, int classes, int teachers);
    // Every count and raised slot back to zero.
    void Clear();
    // The class and teacher counts and the raised slots back to zero.
    void ClearShared();

    int Blocks() const { return blocks_; }
    int Days() const { return days_; }
    int Classes() const { return classes_; }
    int Teachers() const { return teachers_; }

    std::int32_t Own(int b, int day, int hour) const { return own_.At(b, day, hour); }
    std::int32_t ClassBusy(int cls, int day, int hour) const {
        return classBusy_.At(cls, day, hour);
    }
    std::int32_t TeacherBusy(int t, int day, int hour) const {
        return teacherBusy_.At(t, day, hour);
    }
    // A block's own counts of one day, hours 0..16; day d's row of a block follows at
    // OwnRow(b, 0) + d * 17.
    const std::int32_t* OwnRow(int b, int day) const { return own_.DayRow(b, day); }
    // The masks of a class's or teacher's days, day d at index d.
    const std::uint32_t* ClassMasks(int cls) const { return classBusy_.Masks(cls); }
    const std::uint32_t* TeacherMasks(int t) const { return teacherBusy_.Masks(t); }
    // A number of each day row of a block, class or teacher that changes whenever the row
    // does (day d at index d), so that results worked out from rows can be kept.
    const std::uint32_t* OwnVersions(int b) const { return own_.Versions(b); }
    const std::uint32_t* ClassVersions(int cls) const { return classBusy_.Versions(cls); }
    const std::uint32_t* TeacherVersions(int t) const { return teacherBusy_.Versions(t); }
    // Moved on whenever the grids are sized or cleared, and when told that the grids the
    // versions do not follow (the store's) may have changed.
    std::uint32_t Generation() const { return generation_; }
    void NewGeneration() { ++generation_; }
    // Hours of the day with a count, as bits 1..16.
    std::uint32_t OwnMask(int b, int day) const { return own_.Mask(b, day); }
    std::uint32_t ClassMask(int cls, int day) const { return classBusy_.Mask(cls, day); }
    std::uint32_t TeacherMask(int t, int day) const { return teacherBusy_.Mask(t, day); }

    // Raising adds one at each hour of `hours` (bits 1..16) of the day; lowering takes one
    // away and never goes below zero.
    void AdjustOwn(int b, int day, std::uint32_t hours, int delta) {
        clean_ = false;
        own_.Adjust(b, day, hours, delta);
    }
    void AdjustClass(int cls, int day, std::uint32_t hours, int delta) {
        clean_ = false;
        classBusy_.Adjust(cls, day, hours, delta);
    }
    void AdjustTeacher(int t, int day, std::uint32_t hours, int delta) {
        clean_ = false;
        teacherBusy_.Adjust(t, day, hours, delta);
    }
    void SetOwn(int b, int day, int hour, std::int32_t value) {
        clean_ = false;
        own_.Set(b, day, hour, value);
    }

    store::Slot& Raised(int b) {
        clean_ = false;
        return raised_[static_cast<std::size_t>(b)];
    }
    const store::Slot& Raised(int b) const { return raised_[static_cast<std::size_t>(b)]; }

private:
    // rows of (days + 1) day rows of 17 counts and one mask each, zero-filled on demand.
    class Grids {
    public:
        // A masked grid keeps each day's mask as it counts; the others work it out when
        // asked (a block's own grid: counted often, asked once per day and listing).
        explicit Grids(bool masked) : masked_(masked) {}
        void Allocate(int rows, int days);
        void Clear();
        std::int32_t At(int r, int day, int hour) const { return counts_[Cell(r, day, hour)]; }
        std::uint32_t Mask(int r, int day) const {
            return masked_ ? masks_[Row(r, day)] : NonZeroHours(DayRow(r, day));
        }
        void Adjust(int r, int day, std::uint32_t hours, int delta) {
            ++versions_[Row(r, day)];
            std::int32_t* row = &counts_[Cell(r, day, 0)];
            if (!masked_) {
                for (; hours != 0; hours &= hours - 1)
                    Step(row[std::countr_zero(hours)], delta);
                return;
            }
            // The day's mask stays in a register while its hours are counted.
            std::uint32_t& stored = masks_[Row(r, day)];
            std::uint32_t mask = stored;
            for (; hours != 0; hours &= hours - 1) {
                const int h = std::countr_zero(hours);
                Step(row[h], delta);
                mask = (mask & ~(1u << h)) | static_cast<std::uint32_t>(row[h] != 0) << h;
            }
            stored = mask;
        }
        static void Step(std::int32_t& count, int delta) {
            assert((delta > 0 || count > 0) && "blocked counter lowered below zero");
            count = delta > 0 ? count + 1 : count - (count > 0 ? 1 : 0);
        }
        void Set(int r, int day, int hour, std::int32_t value) {
            ++versions_[Row(r, day)];
            counts_[Cell(r, day, hour)] = value;
            if (!masked_)
                return;
            std::uint32_t& mask = masks_[Row(r, day)];
            mask = value != 0 ? mask | 1u << hour : mask & ~(1u << hour);
        }
        const std::int32_t* DayRow(int r, int day) const { return &counts_[Cell(r, day, 0)]; }
        const std::uint32_t* Masks(int r) const { return &masks_[Row(r, 0)]; }
        const std::uint32_t* Versions(int r) const { return &versions_[Row(r, 0)]; }

    private:
        std::size_t Row(int r, int day) const {
            return static_cast<std::size_t>(r) * days_ + static_cast<std::size_t>(day);
        }
        std::size_t Cell(int r, int day, int hour) const {
            return Row(r, day) * store::kGridHours + static_cast<std::size_t>(hour);
        }
        template <class T> struct Zeroed {
            struct Free {
                void operator()(T* p) const { std::free(p); }
            };
            std::unique_ptr<T[], Free> data;
            std::size_t size = 0;
            void Allocate(std::size_t n);
            void Clear();
            T& operator[](std::size_t i) { return data[i]; }
            const T& operator[](std::size_t i) const { return data[i]; }
        };
        Zeroed<std::int32_t> counts_;
        Zeroed<std::uint32_t> masks_;
        // Moved on by every change of a day row, never back (clearing keeps them).
        Zeroed<std::uint32_t> versions_;
        std::size_t days_ = 0; // day rows per row: days 0..Days()
        bool masked_;
    };

    int blocks_ = -1, days_ = -1, classes_ = -1, teachers_ = -1;
    Grids own_{false}, classBusy_{true}, teacherBusy_{true};
    // Nothing written since the grids were allocated or cleared: clearing them again would
    // only map their memory.
    bool clean_ = true;
    std::uint32_t generation_ = 1;
    std::vector<store::Slot> raised_;
};

} // namespace engine
