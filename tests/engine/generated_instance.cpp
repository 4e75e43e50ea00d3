/*
 * Generates random planning problems that are known to have a full solution. Generator first
 * plants a timetable class by class, filling each class window with blocks and noting the
 * teachers' busy hours. It then closes teacher hours the timetable leaves free, turns the planted
 * rows into blocks, and adds constraints read off the planted slots. Timetable, closures and
 * blocks draw from one seeded generator, so adding, removing or moving a draw changes what a seed
 * produces.
 */
#include "generated_instance.h"

#include <random>
#include <string>
#include <vector>

namespace enginetest {
namespace {

using store::CellIndex;

// One row with a lesson of its own. The first four numbers are positions in the store, and sure is
// the length in hours of each block; every planted slot becomes one block.
struct PlantedRow {
    int sod, ders, sinif, ogretmen, sure;
    std::vector<std::pair<int, int>> slots; // planted (day, first hour)
};

class Generator {
public:
    Generator(Fixture& f, const InstanceOptions& o) : f_(f), o_(o), rng_(o.seed) {}

    void Run() {
        store::PlanStore& s = f_.S();
        const int days = 7 * o_.weeks;
        // Four classes give 8 teachers. This is only a start, as PlantClass adds more when nobody
        // is free.
        const int teachers = o_.classes * 3 / 2 + 2;
        for (int t = 0; t < teachers; ++t)
            NewTeacher();
        // Sized for the largest teacher count rather than the current one, because teachers are
        // still added while classes are planted.
        busy_.assign(static_cast<std::size_t>(store::kMaxOgretmen + 1) * store::kGridCells, 0);
        for (int c = 0; c < o_.classes; ++c) {
            // Starts with no hours on any day, so an evening skipped below stays closed.
            const int cls = f_.AddSinif("S" + std::to_string(c + 1), 0, 0);
            for (int d = 1; d <= days; ++d) {
                const int wd = store::WeekdayOfDay(d);
                if (wd <= 5) {
                    if (Draw(5) == 0)
                        continue; // an evening off
                    f_.SetWindow(cls, d, 1, 2 + static_cast<int>(Draw(3)));
                } else {
                    f_.SetWindow(cls, d, 1, 5 + static_cast<int>(Draw(4)));
                }
            }
            PlantClass(cls, days);
        }
        // Teachers' closed hours: only where the planted timetable leaves them free.
        for (int t = 1; t <= s.ogretmenCount; ++t)
            for (int k = 0; k < 6; ++k) {
                const int d = 1 + static_cast<int>(Draw(days));
                const int h = 1 + static_cast<int>(Draw(16));
                // A closure on a busy hour is dropped, not drawn again, so a teacher gets at most
                // six closed hours and the planted timetable stays possible.
                if (!busy_[t * store::kGridCells + CellIndex(d, h)])
                    f_.Close(t, d, h);
            }
        for (const PlantedRow& row : rows_) {
            int hours = 0;
            for (std::size_t k = 0; k < row.slots.size(); ++k)
                hours += row.sure;
            store::ders& lesson = s.dersArray[row.ders];
            lesson.TDS = hours;
            lesson.DERS_BLOGU = row.sure;
            // Three planted blocks of 2 hours over two weeks give 6 hours, so the maximum is 6 / 2
            // + 1 = 4 and the minimum 3.
            lesson.HAFTALIK_MAX = hours / o_.weeks + 1;
            lesson.HAFTALIK_MIN = lesson.HAFTALIK_MAX - 1;
            for (const auto& [day, hour] : row.slots) {
                // Draws run from 0 to 99, so 0 percent leaves every block unplaced and 100 percent
                // places them all.
                if (static_cast<int>(Draw(100)) >= o_.placedPercent) {
                    f_.AddBlock(row.sod, row.sure);
                    continue;
                }
                const int b = f_.AddBlock(row.sod, row.sure, day, hour);
                // Drawn for placed blocks only, so pinnedPercent is a share of those and an
                // unplaced block is never pinned.
                s.blocks[b].CAKILDIMI = static_cast<int>(Draw(100)) < o_.pinnedPercent ? 1 : 0;
            }
        }
        // Needs the finished slots of all rows. It makes no draws, so turning constraints off
        // leaves the timetable of a seed unchanged.
        if (o_.constraints)
            AddConstraints();
    }

private:
    // The output of mt19937 is fixed by the standard, while that of the library's distributions is
    // not, so the plain remainder repeats across libraries. n must not be 0.
    unsigned Draw(unsigned n) { return static_cast<unsigned>(rng_() % n); }

    int NewTeacher() { return f_.AddOgretmen("T" + std::to_string(f_.S().ogretmenCount + 1)); }

    bool TeacherFree(int t, int d, int h, int sure) const {
        for (int x = h; x < h + sure; ++x)
            if (busy_[t * store::kGridCells + CellIndex(d, x)])
                return false;
        return true;
    }

    // Walks each day's window from its first hour to its last and leaves no hole, which makes the
    // class's hours equal the hours of its lessons.
    void PlantClass(int cls, int days) {
        store::PlanStore& s = f_.S();
        std::vector<int> staff;
        // The same teacher may be drawn more than once; the class then just has fewer different
        // teachers.
        for (int k = 0; k < 4; ++k)
            staff.push_back(1 + static_cast<int>(Draw(s.ogretmenCount)));
        for (int d = 1; d <= days; ++d) {
            const int* window =
                s.sinifArray[cls].girisCikis[store::WeekOfDay(d)][store::WeekdayOfDay(d)];
            int h = window[0];
            // A closed day has the window 0 to 0 and is skipped by the test for h >= 1.
            while (h >= 1 && h <= window[1]) {
                const int room = window[1] - h + 1;
                // Never longer than what is left: at hour 3 of a window ending at 4, room is 2 and
                // the length is 1 or 2.
                const int sure = 1 + static_cast<int>(Draw(std::min(3, room)));
                int teacher = 0;
                for (std::size_t k = 0; k < staff.size() && teacher == 0; ++k) {
                    // The day shifts the starting point, so that lessons are spread over the staff
                    // instead of falling to the first teacher.
                    const int t = staff[(k + d) % staff.size()];
                    if (TeacherFree(t, d, h, sure))
                        teacher = t;
                }
                // A new teacher is free at every hour, so planting cannot get stuck and a full
                // placement exists.
                if (teacher == 0) {
                    teacher = NewTeacher();
                    staff.push_back(teacher);
                }
                Plant(RowFor(cls, teacher, sure, d), d, h);
                h += sure;
            }
        }
    }

    // A row of the class, teacher and length with no block on that day yet.
    int RowFor(int cls, int teacher, int sure, int day) {
        // Reusing a row gives it several sibling blocks. They must lie on different days, because
        // the engine refuses two blocks of a non-splittable lesson on one day. A row takes at most
        // five. The index is returned, not a reference, since push_back may move the rows.
        for (std::size_t r = 0; r < rows_.size(); ++r) {
            const PlantedRow& row = rows_[r];
            if (row.sinif != cls || row.ogretmen != teacher || row.sure != sure)
                continue;
            bool sameDay = false;
            for (const auto& slot : row.slots)
                sameDay = sameDay || slot.first == day;
            if (!sameDay && row.slots.size() < 5)
                return static_cast<int>(r);
        }
        static const char* const kNames[] = {"MAT", "FIZ", "KIM", "BIY",
                                             "TUR", "TAR", "COG", "ING"};
        const std::string name = o_.sharedNames ? std::string(kNames[Draw(8)])
                                                : "L" + std::to_string(f_.S().dersCount + 1);
        const int ders = f_.AddDers(name);
        // Each row gets its own new lesson, which lets Run set the lesson's weekly hours from that
        // row alone.
        rows_.push_back({f_.AddSod(ders, cls, teacher), ders, cls, teacher, sure, {}});
        return static_cast<int>(rows_.size()) - 1;
    }

    void Plant(int r, int d, int h) {
        PlantedRow& row = rows_[r];
        row.slots.emplace_back(d, h);
        for (int x = h; x < h + row.sure; ++x)
            busy_[row.ogretmen * store::kGridCells + CellIndex(d, x)] = 1;
    }

    bool SameDay(const PlantedRow& a, const PlantedRow& b) const {
        for (const auto& x : a.slots)
            for (const auto& y : b.slots)
                if (x.first == y.first)
                    return true;
        return false;
    }

    // True when one block starts in the hour after the other ends: a two-hour block at hour 2 and
    // a block at hour 4 of the same day touch, as 2 + 2 = 4.
    bool Adjacent(const PlantedRow& a, const PlantedRow& b) const {
        for (const auto& x : a.slots)
            for (const auto& y : b.slots)
                if (x.first == y.first &&
                    (x.second + a.sure == y.second || y.second + b.sure == x.second))
                    return true;
        return false;
    }

    void AddConstraints() {
        store::PlanStore& s = f_.S();
        int notSameDay = 0, notAdjacent = 0, follow = 0, hourRules = 0;
        // Takes each pair of rows once and gives it at most one rule, and only a rule the planted
        // slots already meet. Each type stops at two pairs.
        for (std::size_t i = 0; i < rows_.size(); ++i)
            for (std::size_t j = i + 1; j < rows_.size(); ++j) {
                const PlantedRow& a = rows_[i];
                const PlantedRow& b = rows_[j];
                if (a.sinif != b.sinif)
                    continue;
                if (notSameDay < 2 && !SameDay(a, b)) {
                    f_.AddPair(s.kisitlamaData.farkliGunPairs, a.ders, b.ders);
                    ++notSameDay;
                } else if (notAdjacent < 2 && SameDay(a, b) && !Adjacent(a, b)) {
                    f_.AddPair(s.kisitlamaData.gelemezPairs, a.ders, b.ders);
                    ++notAdjacent;
                } else if (follow < 2 && a.slots.size() == 1 && b.slots.size() == 1 &&
                           a.slots[0].first == b.slots[0].first &&
                           a.slots[0].second + a.sure == b.slots[0].second) {
                    // The lesson that comes first in the timetable goes first in the pair. Both
                    // rows have a single block, so no other block of theirs can break the order.
                    f_.AddPair(s.kisitlamaData.gelmeliPairs, a.ders, b.ders);
                    ++follow;
                }
            }
        // Lesson-hour constraints that allow the planted first hours and a few more.
        for (const PlantedRow& row : rows_) {
            if (hourRules == 2 || row.slots.size() < 2)
                continue;
            store::ders& lesson = s.dersArray[row.ders];
            // Forbids all starts, then allows the planted ones again, so a row planted on two days
            // keeps exactly two possible first hours.
            lesson.allowedHours.fill(0);
            for (const auto& slot : row.slots)
                lesson.allowedHours[CellIndex(slot.first, slot.second)] = 1;
            lesson.hasSaatKisitlamasi = 1;
            ++hourRules;
        }
    }

    Fixture& f_;
    const InstanceOptions& o_;
    std::mt19937 rng_;
    std::vector<PlantedRow> rows_;
    std::vector<std::uint8_t> busy_;
};

} // namespace

// The fixture must be empty and made with the same number of weeks as the options, since the
// generator counts days from options.weeks but does not set the store's week count. That number
// must be at least 1, as the weekly hours are divided by it.
void GenerateInstance(Fixture& f, const InstanceOptions& options) {
    Generator(f, options).Run();
}

} // namespace enginetest
