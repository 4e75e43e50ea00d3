/*
 * Builds a random planning database backwards: a complete timetable is laid out first, then
 * closures, pair rules and hour rules are picked so that it already obeys them. Build fills the
 * generator's vectors in a fixed order, curricula, classes, teachers, constraints, each step
 * reading what earlier ones left. Write turns zero-based vector positions into one-based INDEX
 * values and inserts the blocks unplaced, returning their real slots in the summary for
 * StorePlantedTimetable to apply later. One seeded random stream feeds all steps, so adding,
 * removing or moving a draw changes what is drawn after it.
 */
#include "instance_generator.h"

#include "db/connection.h"
#include "db/error.h"
#include "db/hour_texts.h"
#include "db/records.h"
#include "db/schema.h"
#include "db/sinif_operator.h"
#include "store/numbering.h"
#include "store/plan_store.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <map>
#include <random>
#include <set>

namespace bench {
namespace {

using store::CellIndex;
using store::kDaysPerWeek;
using store::kGridCells;
using store::kHoursPerDay;

// Hours a teacher may give on one day. Fits enforces it and Write stores it as MAX_SAAT_ADEDI, so
// the planted timetable and the stored rule change together.
constexpr int kDailyMax = 8;
// Fits multiplies this by the number of weeks and compares it with the teacher's total, 120 hours
// for M. Since a row repeats the same hours each week, the total also bounds every single week.
constexpr int kTeacherWeeklyMax = 30;

// Draws by plain modulo on mt19937, whose output the standard fixes. The library's distributions
// and std::shuffle may differ between implementations, so using them here would end the rule that
// one seed gives one database.
class Random {
public:
    explicit Random(std::uint32_t seed) : engine_(seed) {}
    // Both ends are included, and hi must not be below lo: hi = lo - 1 would make the divisor
    // zero.
    int Between(int lo, int hi) {
        return lo + static_cast<int>(engine_() % static_cast<std::uint32_t>(hi - lo + 1));
    }
    bool Chance(int percent) { return Between(1, 100) <= percent; }
    template <class T> void Shuffle(std::vector<T>& v) {
        // Fisher-Yates from the back: position i - 1 swaps with one of the positions 0 to i - 1.
        // Empty and one-element vectors draw nothing from the engine.
        for (std::size_t i = v.size(); i > 1; --i)
            std::swap(v[i - 1], v[static_cast<std::size_t>(Between(0, static_cast<int>(i) - 1))]);
    }

private:
    std::mt19937 engine_;
};

struct Subject {
    const char* name;
    const char* shortName;
};

const Subject kSubjects[] = {
    {"Matematik", "MAT"}, {"Türkçe", "TÜR"},        {"Fizik", "FİZ"},
    {"Kimya", "KİM"},     {"Biyoloji", "BİY"},      {"Tarih", "TAR"},
    {"Coğrafya", "COĞ"},  {"İngilizce", "İNG"},     {"Geometri", "GEO"},
    {"Edebiyat", "EDB"},  {"Felsefe", "FEL"},       {"Din Kültürü", "DİN"},
    {"Almanca", "ALM"},   {"Fen Bilimleri", "FEN"}, {"Sosyal Bilgiler", "SOS"},
    {"Problemler", "PRB"}};
constexpr int kSubjectCount = static_cast<int>(std::size(kSubjects));

const char* const kFirstNames[] = {"Ayşe", "Mehmet", "Fatma", "Mustafa", "Zeynep", "Ahmet",
                                   "Elif", "Ali",    "Emine", "Hüseyin", "Merve",  "İbrahim",
                                   "Şule", "Murat",  "Özlem", "Cem",     "Gül",    "Kemal"};
const char* const kLastNames[] = {"Yılmaz",   "Kaya",   "Demir", "Şahin",   "Çelik",  "Yıldız",
                                  "Yıldırım", "Öztürk", "Aydın", "Özdemir", "Arslan", "Doğan",
                                  "Kılıç",    "Aslan",  "Çetin", "Koç",     "Kurt",   "Özkan"};

// The scale of an instance. pairsPerType limits each of the three pair types separately, and
// hourConstraints is an upper limit on the lessons that get an hour rule.
struct SizeSpec {
    int weeks;
    int classes;
    int classesPerCurriculum;
    int pairsPerType;
    int hourConstraints;
};

SizeSpec SpecOf(InstanceSize size) {
    switch (size) {
    case InstanceSize::S:
        return {1, 10, 3, 1, 1};
    case InstanceSize::M:
        return {4, 40, 4, 3, 2};
    case InstanceSize::L:
        break;
    }
    // L leaves the switch by its break and lands here, which also gives the function a return
    // value on every path.
    return {5, 250, 5, 5, 4};
}

// One lesson of one curriculum, shared by the classes of that curriculum. It is referred to by its
// position in lessons_, and its blocks all have the same length.
struct Lesson {
    int subject = 0;
    int length = 0;
    int perWeek = 0;
    bool splittable = false;
    // Total hours over the whole plan: two blocks of 2 hours a week over 4 weeks give 16.
    int tds = 0;
    std::string name;
    std::string shortName;
};

// The weekly shape shared by the classes of one level and field: day slots (evenings, then
// weekend days) and the lessons of each slot, at most one block of a lesson per slot.
struct Curriculum {
    int sube = 0;
    int alan = 0;
    std::vector<bool> weekend;
    std::vector<std::vector<int>> parts;
    int followFirst = -1; // directly followed by followSecond wherever both share a day
    int followSecond = -1;
    int apartFirst = -1; // never side by side with apartSecond
    int apartSecond = -1;
    std::vector<int> lessons;
};

// A run of consecutive hours. day counts through the whole grid, not within a week, and hour is
// one-based.
struct Block {
    int day;
    int hour;
    int length;
};

// One class with its presence window per day. Weekdays index from 1, so entry 0 of each week stays
// empty, and a day without lessons keeps (0, 0), which Write reads as absent.
struct ClassPlan {
    std::string name;
    int curriculum = 0;
    int tip = 0;
    // [week][weekday] = (arrival, departure)
    std::array<std::array<std::pair<int, int>, kDaysPerWeek + 1>, store::kMaxWeeks> window{};
};

// One lesson taught to one class by one teacher over all weeks. The three numbers are positions in
// classes_, lessons_ and teachers_. The order of blocks matters, because Write numbers the
// TABLO_ATAMA rows in that order.
struct RowPlan {
    int sinif = 0;
    int lesson = 0;
    int teacher = 0;
    std::vector<Block> blocks;
};

// The two grids have opposite senses: busy is 1 where a planted block sits, open is 1 where the
// teacher is available. CloseSomeHours keeps them consistent by never closing a busy hour.
struct Teacher {
    int subject = 0;
    int hours = 0;
    std::vector<std::uint8_t> busy = std::vector<std::uint8_t>(kGridCells, 0);
    // Planted hours per grid day, so the same weekday in two weeks has two separate entries.
    std::array<int, store::kGridDays> daily{};
    store::CellGrid<std::uint8_t> open{};
};

// Holds the whole instance in memory between Build and Write. Build appends to the vectors without
// clearing them, so a generator serves for one instance.
class Generator {
public:
    Generator(std::uint32_t seed, InstanceSize size) : rng_(seed), spec_(SpecOf(size)) {}

    void Build() {
        // Rounds up so that no class is left over: 10 classes at 3 per curriculum give (10 + 2) /
        // 3 = 4.
        const int curricula =
            (spec_.classes + spec_.classesPerCurriculum - 1) / spec_.classesPerCurriculum;
        // The first pairsPerType curricula carry a must-follow pair and the next pairsPerType an
        // apart pair. No curriculum has both, which KeepApart relies on when it counts units. For
        // M, these are 0 to 2 and 3 to 5.
        for (int c = 0; c < curricula; ++c)
            MakeCurriculum(c, c < spec_.pairsPerType,
                           c >= spec_.pairsPerType && c < 2 * spec_.pairsPerType);
        // Deals the classes out in turn, so each curriculum gets at least one and each lesson ends
        // up in some row. With 10 classes and 4 curricula the shares are 3, 3, 2 and 2.
        for (int k = 0; k < spec_.classes; ++k)
            MakeClass(k % curricula, k);
        AssignTeachers();
        CloseSomeHours();
        ChooseNamePairs();
        ChooseHourConstraints();
    }

    InstanceSummary Write(const std::string& path);

private:
    void MakeCurriculum(int index, bool withFollow, bool withApart);
    void MakeClass(int curriculum, int number);
    void AssignTeachers();
    bool Fits(const Teacher& t, const RowPlan& row) const;
    static void KeepApart(std::vector<std::vector<int>>& units, int x, int y);
    void CloseSomeHours();
    void ChooseNamePairs();
    void ChooseHourConstraints();

    Random rng_;
    SizeSpec spec_;
    std::vector<Lesson> lessons_;
    std::vector<Curriculum> curricula_;
    std::vector<ClassPlan> classes_;
    std::vector<RowPlan> rows_;
    std::vector<Teacher> teachers_;
    // (lesson 1, lesson 2, type) by position in lessons_
    std::vector<std::array<int, 3>> pairs_;
    std::vector<std::pair<int, store::CellGrid<std::uint8_t>>> hourConstraints_;
};

// Cuts each day slot into pieces, groups the pieces into lessons, names the lessons, then picks
// the special pair. The slots are still abstract here: MakeClass gives them real weekdays and
// hours.
void Generator::MakeCurriculum(int index, bool withFollow, bool withApart) {
    Curriculum cur;
    cur.sube = rng_.Between(1, 10);
    cur.alan = rng_.Between(0, 5);
    const int evenings = rng_.Between(2, 3);
    const int weekends = rng_.Between(1, 2);
    // Evening slots come first and weekend slots after them; the slot number is then the common
    // index for weekend and parts.
    for (int s = 0; s < evenings + weekends; ++s)
        cur.weekend.push_back(s >= evenings);
    cur.parts.resize(cur.weekend.size());

    // Cut every slot into block lengths, then gather equal lengths on distinct slots into
    // lessons of one to three blocks a week.
    static const int kLengths[] = {1, 2, 2, 2, 3, 3};
    std::vector<std::pair<int, int>> pieces; // (length, slot)
    for (std::size_t s = 0; s < cur.weekend.size(); ++s) {
        int left = cur.weekend[s] ? rng_.Between(5, 7) : rng_.Between(3, 4);
        while (left > 0) {
            // Repeated entries weight the draw: length 1 has one chance in six, 2 has three, 3 has
            // two. The min trims the last piece so a slot is filled exactly; with 4 hours, draws
            // of 3 and 2 give pieces of 3 and 1.
            const int len = std::min(left, kLengths[rng_.Between(0, 5)]);
            pieces.emplace_back(len, static_cast<int>(s));
            left -= len;
        }
    }
    rng_.Shuffle(pieces);
    // A lesson still being gathered: target is the wished number of weekly blocks, and slots holds
    // the slots it already occupies.
    struct Open {
        int lesson;
        int target;
        std::set<int> slots;
    };
    std::vector<Open> open;
    for (const auto& [len, slot] : pieces) {
        Open* into = nullptr;
        // Takes the first lesson of equal length that is below its target and not yet in this
        // slot. With target 2, pieces of length 2 on slots 0, 1, 0 become lesson A on slots 0 and
        // 1, then a new lesson B on slot 0.
        for (Open& o : open)
            if (lessons_[static_cast<std::size_t>(o.lesson)].length == len &&
                static_cast<int>(o.slots.size()) < o.target && !o.slots.count(slot)) {
                into = &o;
                break;
            }
        if (!into) {
            Lesson lesson;
            lesson.length = len;
            lessons_.push_back(lesson);
            // The lesson number is the position just filled in lessons_, which continues across
            // curricula. The target is only a ceiling, since suitable pieces may run out.
            open.push_back({static_cast<int>(lessons_.size()) - 1, rng_.Between(1, 3), {}});
            into = &open.back();
            cur.lessons.push_back(into->lesson);
        }
        into->slots.insert(slot);
        cur.parts[static_cast<std::size_t>(slot)].push_back(into->lesson);
    }

    std::vector<int> subjects(kSubjectCount);
    for (int i = 0; i < kSubjectCount; ++i)
        subjects[static_cast<std::size_t>(i)] = i;
    rng_.Shuffle(subjects);
    const std::string level = db::cTabloSinifOperator::GetSubeAdi(cur.sube) + " " +
                              db::cTabloSinifOperator::GetAlanAdi(cur.alan);
    for (std::size_t k = 0; k < cur.lessons.size(); ++k) {
        Lesson& lesson = lessons_[static_cast<std::size_t>(cur.lessons[k])];
        for (const Open& o : open)
            if (o.lesson == cur.lessons[k])
                lesson.perWeek = static_cast<int>(o.slots.size());
        lesson.subject = subjects[k % subjects.size()];
        // Subjects repeat once all 16 are used, so a number keeps the names distinct within the
        // curriculum: k = 16 gives suffix 2.
        const std::string variant =
            k < subjects.size() ? "" : std::to_string(k / subjects.size() + 1);
        lesson.shortName = kSubjects[lesson.subject].shortName + variant;
        lesson.name = std::string(kSubjects[lesson.subject].name) + variant + " (" + level + " " +
                      std::to_string(index + 1) + ")";
        lesson.tds = lesson.perWeek * spec_.weeks * lesson.length;
        // Only lessons of single hours can be marked splittable, at 30 percent. Chance is not
        // called for longer ones, so they use up no draw.
        lesson.splittable = lesson.length == 1 && rng_.Chance(30);
    }

    // A weekend slot has at least 5 hours and no piece is longer than 3, so some slot always has
    // two lessons. A slot never repeats a lesson, so the two differ.
    if (withFollow)
        for (const auto& slot : cur.parts)
            if (slot.size() >= 2) {
                cur.followFirst = slot[0];
                cur.followSecond = slot[1];
                pairs_.push_back({slot[0], slot[1], 2});
                break;
            }
    // Two lessons of their own names that share only days with a third lesson to sit between.
    if (withApart)
        for (const auto& slot : cur.parts) {
            if (slot.size() < 3)
                continue;
            const int x = slot[0];
            const int y = slot[1];
            bool roomy = true;
            // Every slot holding both lessons needs a third, or they would be forced side by side
            // there. If no pair qualifies, apartFirst and apartSecond stay -1 and the curriculum
            // has no such pair.
            for (const auto& other : cur.parts)
                if (std::count(other.begin(), other.end(), x) &&
                    std::count(other.begin(), other.end(), y) && other.size() < 3)
                    roomy = false;
            if (!roomy)
                continue;
            cur.apartFirst = x;
            cur.apartSecond = y;
            // The suffix makes the short names unique to this curriculum, such as MAT-4 for index
            // 3. ChooseNamePairs judges pairs by short name over all classes, so a shared name
            // could be found adjacent in another curriculum and spoil the pair.
            for (int lesson : {x, y})
                lessons_[static_cast<std::size_t>(lesson)].shortName +=
                    "-" + std::to_string(index + 1);
            break;
        }
    curricula_.push_back(cur);
}

// Gives the slots of a curriculum distinct weekdays, a starting hour and a lesson order, then
// repeats that week for the whole plan. It appends one row per lesson to rows_ and finally the
// class itself.
void Generator::MakeClass(int curriculum, int number) {
    const Curriculum& cur = curricula_[static_cast<std::size_t>(curriculum)];
    ClassPlan plan;
    plan.curriculum = curriculum;
    // Type 0 for 80 percent of the classes, otherwise 1 or 2 with equal chance.
    plan.tip = rng_.Chance(80) ? 0 : rng_.Between(1, 2);
    plan.name = db::cTabloSinifOperator::GetSubeAdi(cur.sube) + " " +
                db::cTabloSinifOperator::GetAlanAdi(cur.alan) + "-" + std::to_string(number + 1);

    std::vector<int> evenings{1, 2, 3, 4, 5};
    rng_.Shuffle(evenings);
    std::vector<int> weekendDays{6, 7};
    rng_.Shuffle(weekendDays);
    std::vector<int> weekdayOf;
    int e = 0;
    int w = 0;
    // The shuffled lists hand out each weekday once. A curriculum has at most 3 evenings and 2
    // weekend days, so neither list runs out.
    for (bool weekend : cur.weekend)
        weekdayOf.push_back(weekend ? weekendDays[static_cast<std::size_t>(w++)]
                                    : evenings[static_cast<std::size_t>(e++)]);

    std::map<int, RowPlan> rows; // by lesson
    // classes_.size() is the position this class will take, which holds only because the class is
    // pushed at the very end.
    for (int lesson : cur.lessons)
        rows[lesson] = RowPlan{static_cast<int>(classes_.size()), lesson, 0, {}};
    for (std::size_t s = 0; s < cur.parts.size(); ++s) {
        // The must-follow pair moves as one unit.
        std::vector<std::vector<int>> units;
        const auto& part = cur.parts[s];
        // Without a must-follow pair both numbers are -1, which no slot contains, so every lesson
        // becomes a unit of its own.
        const bool both = std::count(part.begin(), part.end(), cur.followFirst) &&
                          std::count(part.begin(), part.end(), cur.followSecond);
        for (int lesson : part) {
            if (both && lesson == cur.followSecond)
                continue;
            if (both && lesson == cur.followFirst)
                units.push_back({cur.followFirst, cur.followSecond});
            else
                units.push_back({lesson});
        }
        rng_.Shuffle(units);
        // Must come after the shuffle, which could put the apart pair next to each other again.
        KeepApart(units, cur.apartFirst, cur.apartSecond);
        int length = 0;
        for (int lesson : part)
            length += lessons_[static_cast<std::size_t>(lesson)].length;
        // Evenings start at hour 9 or 10 and last at most 4 hours, so hour 13 is the latest in
        // use. Weekend days start at hour 1 to 3 and end by hour 9.
        const int start = cur.weekend[s] ? rng_.Between(1, 3) : rng_.Between(9, 10);
        const int weekday = weekdayOf[s];
        // Start, weekday and unit order are drawn before this loop, so each week is identical. The
        // weekly closures and hour rules depend on that repetition.
        for (int week = 0; week < spec_.weeks; ++week) {
            plan.window[static_cast<std::size_t>(week)][static_cast<std::size_t>(weekday)] = {
                start, start + length - 1};
            int hour = start;
            // Blocks follow each other without a gap and fill the window exactly: lengths 2, 1, 1
            // from hour 9 start at 9, 11 and 12, and the window is 9 to 12.
            for (const auto& unit : units)
                for (int lesson : unit) {
                    const int len = lessons_[static_cast<std::size_t>(lesson)].length;
                    rows[lesson].blocks.push_back({store::DayOf(week, weekday), hour, len});
                    hour += len;
                }
        }
    }
    for (auto& [lesson, row] : rows) {
        // A lesson has at most one block on a day, so the day alone settles the order.
        std::sort(row.blocks.begin(), row.blocks.end(),
                  [](const Block& a, const Block& b) { return a.day < b.day; });
        rows_.push_back(row);
    }
    // The pair's first blocks in block order are the ones that sit together.
    if (cur.followFirst >= 0) {
        RowPlan* first = nullptr;
        RowPlan* second = nullptr;
        // The rows of this class are the last ones in rows_, one per lesson. Both lessons of the
        // pair belong to the curriculum, so both pointers get set, and they stay valid because
        // rows_ no longer grows here.
        for (std::size_t r = rows_.size() - cur.lessons.size(); r < rows_.size(); ++r) {
            if (rows_[r].lesson == cur.followFirst)
                first = &rows_[r];
            if (rows_[r].lesson == cur.followSecond)
                second = &rows_[r];
        }
        // Finds the first day that both lessons share and moves that block to the front of each
        // row, shifting the others back. With days 2, 5 for the first lesson and 5, 6 for the
        // second, the first becomes 5, 2. These rows may then no longer be sorted by day.
        for (std::size_t i = 0; i < second->blocks.size(); ++i) {
            const Block b = second->blocks[i];
            const auto a = std::find_if(first->blocks.begin(), first->blocks.end(),
                                        [&](const Block& x) { return x.day == b.day; });
            if (a == first->blocks.end())
                continue;
            std::rotate(first->blocks.begin(), a, a + 1);
            std::rotate(second->blocks.begin(), second->blocks.begin() + static_cast<long>(i),
                        second->blocks.begin() + static_cast<long>(i) + 1);
            break;
        }
    }
    classes_.push_back(plan);
}

// With at least three units, the two lessons go to both ends.
void Generator::KeepApart(std::vector<std::vector<int>>& units, int x, int y) {
    auto at = [&](int lesson) {
        for (std::size_t i = 0; i < units.size(); ++i)
            if (std::count(units[i].begin(), units[i].end(), lesson))
                return static_cast<long>(i);
        return -1L;
    };
    const long ix = at(x);
    const long iy = at(y);
    // Does nothing when a lesson is missing from the slot or the two are already separated,
    // keeping the shuffled order in those cases.
    if (ix < 0 || iy < 0 || (ix != iy + 1 && iy != ix + 1))
        return;
    std::swap(units[static_cast<std::size_t>(ix)], units.front());
    // The position of y is looked up again because the first swap may have moved it. From [y, x,
    // z] the first swap gives [x, y, z] and the second [x, z, y].
    std::swap(units[static_cast<std::size_t>(at(y))], units.back());
}

// Tells whether the teacher can take all blocks of the row in all weeks. Blocks of one row lie on
// different days, so checking each of them alone against the daily sum is enough.
bool Generator::Fits(const Teacher& t, const RowPlan& row) const {
    int hours = 0;
    for (const Block& b : row.blocks) {
        hours += b.length;
        if (t.daily[static_cast<std::size_t>(b.day)] + b.length > kDailyMax)
            return false;
        for (int h = b.hour; h < b.hour + b.length; ++h)
            if (t.busy[static_cast<std::size_t>(CellIndex(b.day, h))])
                return false;
    }
    return t.hours + hours <= kTeacherWeeklyMax * spec_.weeks;
}

// First-fit assignment in shuffled row order: a row goes to the earliest teacher of its subject
// with room, else to a new one. Every row gets a teacher and no teacher is ever double-booked.
void Generator::AssignTeachers() {
    std::vector<std::size_t> order(rows_.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    rng_.Shuffle(order);
    for (std::size_t r : order) {
        RowPlan& row = rows_[r];
        const int subject = lessons_[static_cast<std::size_t>(row.lesson)].subject;
        std::size_t t = 0;
        while (t < teachers_.size() &&
               (teachers_[t].subject != subject || !Fits(teachers_[t], row)))
            ++t;
        // A new teacher needs no Fits check: a row has at most one block of 3 hours a day and
        // three blocks a week, well inside both limits.
        if (t == teachers_.size()) {
            teachers_.emplace_back();
            teachers_.back().subject = subject;
        }
        Teacher& teacher = teachers_[t];
        row.teacher = static_cast<int>(t);
        for (const Block& b : row.blocks) {
            teacher.daily[static_cast<std::size_t>(b.day)] += b.length;
            teacher.hours += b.length;
            for (int h = b.hour; h < b.hour + b.length; ++h)
                teacher.busy[static_cast<std::size_t>(CellIndex(b.day, h))] = 1;
        }
    }
}

// Closures repeat every week: a free weekday now and then, and a few single hours.
void Generator::CloseSomeHours() {
    for (Teacher& t : teachers_) {
        t.open.fill(1);
        // A closure applies to each week, so a single busy week is enough to rule the hour out.
        auto busyAnyWeek = [&](int weekday, int hour) {
            for (int week = 0; week < spec_.weeks; ++week)
                if (t.busy[static_cast<std::size_t>(CellIndex(store::DayOf(week, weekday), hour))])
                    return true;
            return false;
        };
        auto close = [&](int weekday, int hour) {
            // Runs to kMaxWeeks, past the generated weeks, so the closed hours look the same in
            // every stored week.
            for (int week = 0; week < store::kMaxWeeks; ++week)
                t.open[static_cast<std::size_t>(CellIndex(store::DayOf(week, weekday), hour))] = 0;
        };
        const int dayOff = rng_.Between(1, kDaysPerWeek);
        bool free = true;
        for (int h = 1; h <= kHoursPerDay; ++h)
            free = free && !busyAnyWeek(dayOff, h);
        // Chance is drawn only if the chosen day is wholly free; a teacher who works that day gets
        // no second try at another.
        if (free && rng_.Chance(50))
            for (int h = 1; h <= kHoursPerDay; ++h)
                close(dayOff, h);
        // Makes 2 to 6 attempts, not closures: a busy hour is skipped and the same hour may be
        // drawn twice. Hour 13 is the last that planted blocks can reach.
        for (int k = rng_.Between(2, 6); k > 0; --k) {
            const int weekday = rng_.Between(1, kDaysPerWeek);
            const int hour = rng_.Between(1, 13);
            if (!busyAnyWeek(weekday, hour))
                close(weekday, hour);
        }
    }
}

// Name pairs that the planted timetable keeps: never on one day of a class (type 1), or on
// one day but never side by side (type 3).
void Generator::ChooseNamePairs() {
    using Names = std::pair<std::string, std::string>;
    std::map<Names, int> flags; // 1 together in a class, 2 on one day, 4 side by side
    std::map<std::string, int> lessonOfName;
    std::map<int, std::vector<std::pair<int, int>>> perClass; // class -> (lesson, row)
    for (std::size_t r = 0; r < rows_.size(); ++r)
        perClass[rows_[r].sinif].push_back({rows_[r].lesson, static_cast<int>(r)});
    // try_emplace keeps the first lesson with a given short name, and that lesson then represents
    // the name in the stored pair.
    for (std::size_t l = 0; l < lessons_.size(); ++l)
        lessonOfName.try_emplace(lessons_[l].shortName, static_cast<int>(l));
    for (const auto& [sinif, list] : perClass)
        for (const auto& [la, ra] : list)
            for (const auto& [lb, rb] : list) {
                const std::string& na = lessons_[static_cast<std::size_t>(la)].shortName;
                const std::string& nb = lessons_[static_cast<std::size_t>(lb)].shortName;
                // Lets each pair through in one order only and drops equal names, so a pair has a
                // single entry in flags.
                if (na >= nb)
                    continue;
                // Flags add up over all classes where the two names meet, so one class with the
                // lessons side by side is enough to exclude the pair from both types.
                int& f = flags[{na, nb}];
                f |= 1;
                for (const Block& a : rows_[static_cast<std::size_t>(ra)].blocks)
                    for (const Block& b : rows_[static_cast<std::size_t>(rb)].blocks) {
                        if (a.day != b.day)
                            continue;
                        f |= 2;
                        // Side by side means one block ends where the other starts: hour 9 with
                        // length 2 touches a block at hour 11.
                        if (a.hour + a.length == b.hour || b.hour + b.length == a.hour)
                            f |= 4;
                    }
            }
    std::vector<Names> apart;
    std::vector<Names> notAdjacent;
    for (const auto& [names, f] : flags) {
        // Exactly 1 means the names meet in a class but never on one day; exactly 3 means on one
        // day but never touching. A must-follow pair touches, so it reaches 7 and is never chosen
        // here.
        if (f == 1)
            apart.push_back(names);
        else if (f == 3)
            notAdjacent.push_back(names);
    }
    rng_.Shuffle(apart);
    rng_.Shuffle(notAdjacent);
    auto add = [&](const std::vector<Names>& from, int tip) {
        // Takes at most pairsPerType pairs from the shuffled list, or fewer if the list is
        // shorter.
        for (std::size_t i = 0; i < from.size() && static_cast<int>(i) < spec_.pairsPerType; ++i)
            pairs_.push_back({lessonOfName[from[i].first], lessonOfName[from[i].second], tip});
    };
    add(apart, 1);
    add(notAdjacent, 3);
}

// A lesson may start only at the weekday hours its classes use.
void Generator::ChooseHourConstraints() {
    std::set<int> inPairs;
    // Lessons of must-follow pairs are left out, so no lesson carries both that rule and an hour
    // rule.
    for (const auto& p : pairs_)
        if (p[2] == 2) {
            inPairs.insert(p[0]);
            inPairs.insert(p[1]);
        }
    std::vector<int> choices;
    for (std::size_t l = 0; l < lessons_.size(); ++l)
        if (!inPairs.count(static_cast<int>(l)))
            choices.push_back(static_cast<int>(l));
    rng_.Shuffle(choices);
    for (std::size_t i = 0; i < choices.size() && static_cast<int>(i) < spec_.hourConstraints;
         ++i) {
        store::CellGrid<std::uint8_t> allowed{};
        // Starts fully open and then closes only the generated weeks, so cells of later weeks stay
        // 1.
        allowed.fill(1);
        for (int d = 1; d <= spec_.weeks * kDaysPerWeek; ++d)
            for (int h = 1; h <= kHoursPerDay; ++h)
                allowed[static_cast<std::size_t>(CellIndex(d, h))] = 0;
        // Collects the starts from all classes taking the lesson, since one rule covers them all.
        // Only the first hour of a block is opened: a 2-hour block at hour 9 allows 9 and leaves
        // 10 closed unless another block starts there.
        for (const RowPlan& row : rows_)
            if (row.lesson == choices[i])
                for (const Block& b : row.blocks)
                    for (int week = 0; week < spec_.weeks; ++week)
                        allowed[static_cast<std::size_t>(
                            CellIndex(store::DayOf(week, store::WeekdayOfDay(b.day)), b.hour))] = 1;
        hourConstraints_.emplace_back(choices[i], allowed);
    }
}

// Builds one INSERT from a list of column and value pairs. Values are bound as parameters, while
// table and column names go into the statement unchanged, so they must be plain identifiers.
class Inserter {
public:
    explicit Inserter(db::Connection& c) : connection_(c) {}
    void Insert(const std::string& table, const db::Row& row) {
        std::string names;
        std::string marks;
        db::Params params;
        // Names, marks and parameters grow in the same pass, which keeps each value matched to its
        // column.
        for (const auto& [name, value] : row) {
            names += (names.empty() ? "\"" : ", \"") + name + "\"";
            marks += marks.empty() ? "?" : ", ?";
            params.push_back(value);
        }
        connection_.Exec("INSERT INTO \"" + table + "\" (" + names + ") VALUES (" + marks + ")",
                         params);
    }

private:
    db::Connection& connection_;
};

// Turns minutes since midnight into a clock time, 530 into 08:50. The hour wraps at 24, so the
// text stays five characters long and fits the buffer.
std::string Clock(int minutes) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d:%02d", minutes / 60 % 24, minutes % 60);
    return text;
}

// Saves the built instance and counts it for the summary. It still draws teacher details from the
// same random stream, after Build, so changes to those draws leave the timetable as it was.
InstanceSummary Generator::Write(const std::string& path) {
    std::error_code ec;
    // The error_code overload does not throw; a check that fails returns false and so counts as no
    // file present.
    if (std::filesystem::exists(path, ec))
        throw db::Error(path + " zaten var; örnek veritabanı yeni bir dosyaya yazılır.");
    db::Connection connection;
    db::OpenPlanningDatabase(connection, path, "");
    Inserter out(connection);
    InstanceSummary summary;
    db::Transaction tx(connection);

    // An UPDATE, not an INSERT: it relies on TABLO_DETAILS already having its row once
    // OpenPlanningDatabase returns.
    connection.Exec("UPDATE TABLO_DETAILS SET HaftaSayisi = ?, BaslangicTarihi = ?, "
                    "SubeParametresi = 0, SinifColumnToSort1 = 1, SinifColumnToSort2 = 2, "
                    "OgretmenColumnToSort1 = 1, OgretmenColumnToSort2 = 2",
                    {db::Int(spec_.weeks), db::Text("2027-01-04")});

    // The records form four runs of kHoursPerDay: weekday starts, weekday ends, weekend starts,
    // weekend ends. k = 1 gives 08:00, the first record of the second run 08:50, and the first of
    // the third 09:00.
    for (int k = 1; k <= store::kSaatRecordCount; ++k) {
        const int hour = (k - 1) % kHoursPerDay;
        const bool weekday = k <= 2 * kHoursPerDay;
        const bool end = (k - 1) / kHoursPerDay % 2 == 1;
        const int start = (weekday ? 8 * 60 : 9 * 60) + hour * 60;
        out.Insert("TABLO_SAAT", {{"INDEX", db::Int(k)},
                                  {"SAAT_ADI", db::Text(Clock(end ? start + 50 : start))},
                                  {"HAFTA_ICI", db::Bool(weekday)}});
    }

    for (std::size_t l = 0; l < lessons_.size(); ++l) {
        const Lesson& lesson = lessons_[l];
        // The weekly hours divide evenly because tds was built as a multiple of the weeks. With
        // tds 16 over 4 weeks, the minimum is the exact 4 and the maximum 5.
        const int max = lesson.tds / spec_.weeks + 1;
        db::Row row{{"INDEX", db::Int(static_cast<int>(l) + 1)},
                    {"DERS_ADI", db::Text(lesson.name)},
                    {"DERS_KISA_ADI", db::Text(lesson.shortName)},
                    {"TDS", db::Int(lesson.tds)},
                    {"DERS_BLOGU", db::Int(lesson.length)},
                    {"HAFTALIK_MAX", db::Int(max)},
                    {"HAFTALIK_MIN", db::Int(max - 1)},
                    {"BOLUNEBILIR", db::Bool(lesson.splittable)},
                    {"BIRLESEBILIR", db::Bool(false)}};
        for (int d = 1; d <= kDaysPerWeek; ++d)
            row.emplace_back("DAGILIM_" + std::to_string(d), db::Int(0));
        out.Insert("TABLO_DERS", row);
    }

    int hoursIndex = 0;
    for (std::size_t c = 0; c < classes_.size(); ++c) {
        const ClassPlan& plan = classes_[c];
        const Curriculum& cur = curricula_[static_cast<std::size_t>(plan.curriculum)];
        out.Insert("TABLO_SINIF", {{"INDEX", db::Int(static_cast<int>(c) + 1)},
                                   {"SINIF_ADI", db::Text(plan.name)},
                                   {"SUBE_ID", db::Int(cur.sube)},
                                   {"ALAN_ID", db::Int(cur.alan)},
                                   {"SINIF_TIP_ID", db::Int(plan.tip)},
                                   {"DEVRE", db::Int(0)}});
        for (int week = 0; week < spec_.weeks; ++week) {
            db::Row row{{"INDEX", db::Int(++hoursIndex)},
                        {"SINIF_ID", db::Int(static_cast<int>(c) + 1)},
                        {"HAFTA_NO", db::Int(week)}};
            for (int d = 1; d <= kDaysPerWeek; ++d) {
                const auto [giris, cikis] =
                    plan.window[static_cast<std::size_t>(week)][static_cast<std::size_t>(d)];
                row.emplace_back(std::string(db::kGunSutunlari[d - 1]) + "_GIRIS", db::Int(giris));
                row.emplace_back(std::string(db::kGunSutunlari[d - 1]) + "_CIKIS", db::Int(cikis));
                // Both window ends count, so 9 to 12 adds 4 hours. A start of 0 marks a day
                // without lessons and adds nothing.
                summary.hours += giris > 0 ? cikis - giris + 1 : 0;
            }
            out.Insert("TABLO_SINIF_GIRIS_CIKIS", row);
        }
    }

    std::set<std::string> codes;
    for (std::size_t t = 0; t < teachers_.size(); ++t) {
        const Teacher& teacher = teachers_[t];
        const std::string first =
            kFirstNames[rng_.Between(0, static_cast<int>(std::size(kFirstNames)) - 1)];
        const std::string last =
            kLastNames[rng_.Between(0, static_cast<int>(std::size(kLastNames)) - 1)];
        // The running number is different for each teacher across all subjects, so codes never
        // repeat: the fifth teacher gets MAT5 if the subject is Matematik.
        const std::string code = kSubjects[teacher.subject].shortName + std::to_string(t + 1);
        db::Row row{{"INDEX", db::Int(static_cast<int>(t) + 1)},
                    {"ADI", db::Text(first + " " + last)},
                    {"BRANSI", db::Text(kSubjects[teacher.subject].name)},
                    {"KODU", db::Text(code)},
                    {"UNVAN_ID", db::Int(rng_.Between(0, 3))},
                    {"NOBET_GUN_ID", db::Int(rng_.Between(0, 7))},
                    {"MAX_SAAT_ADEDI", db::Int(kDailyMax)}};
        for (int n = 1; n <= store::kMaxWeeks; ++n)
            row.emplace_back("KAPALI_SAAT_TABLOSU_" + std::to_string(n),
                             db::Text(db::EncodeKapaliSaat(teacher.open, n)));
        out.Insert("TABLO_OGRETMEN", row);
    }

    int atama = 0;
    for (std::size_t r = 0; r < rows_.size(); ++r) {
        const RowPlan& row = rows_[r];
        out.Insert("TABLO_SOD", {{"INDEX", db::Int(static_cast<int>(r) + 1)},
                                 {"DERS_ID", db::Int(row.lesson + 1)},
                                 {"SINIF_ID", db::Int(row.sinif + 1)},
                                 {"OGRETMEN_ID", db::Int(row.teacher + 1)},
                                 {"HAFTA_NO", db::Int(0)}});
        // Blocks are stored unplaced, with day and hour -1, and their solution goes only into the
        // summary. atama runs on across rows, so planted lists the blocks in ascending INDEX
        // order.
        for (const Block& b : row.blocks) {
            out.Insert("TABLO_ATAMA", {{"INDEX", db::Int(++atama)},
                                       {"SOD_ID", db::Int(static_cast<int>(r) + 1)},
                                       {"HAFTA_NO", db::Int(0)},
                                       {"SURE", db::Int(b.length)},
                                       {"GUN_ID", db::Int(-1)},
                                       {"SAAT_ID", db::Int(-1)},
                                       {"YERLESTIMI", db::Bool(false)},
                                       {"CAKILDIMI", db::Bool(false)}});
            summary.planted.push_back({atama, b.day, b.hour});
        }
    }

    for (std::size_t p = 0; p < pairs_.size(); ++p) {
        out.Insert("TABLO_DERS_VS_DERS_KISITLAMA", {{"INDEX", db::Int(static_cast<int>(p) + 1)},
                                                    {"DERS_ID_1", db::Int(pairs_[p][0] + 1)},
                                                    {"DERS_ID_2", db::Int(pairs_[p][1] + 1)},
                                                    {"KISITLAMA_TIPI", db::Int(pairs_[p][2])}});
        // The type itself is the index, 1 to 3, so entry 0 stays zero.
        ++summary.pairs[pairs_[p][2]];
    }

    for (std::size_t k = 0; k < hourConstraints_.size(); ++k) {
        const auto& [lesson, allowed] = hourConstraints_[k];
        db::Row row{{"INDEX", db::Int(static_cast<int>(k) + 1)},
                    {"DERS_ID", db::Int(lesson + 1)},
                    {"KISITLAMA_GUNU", db::Int(0)},
                    {"KISITLAMA_SAATI_BASLANGIC", db::Int(0)},
                    {"KISITLAMA_SAATI_BITIS", db::Int(0)}};
        for (int n = 1; n <= store::kMaxWeeks; ++n) {
            std::string text;
            // Writes one week as a string of 1 and 0, day after day and hour after hour within a
            // day. For n = 2, m = 0 reads grid day 8, hour 1. Weeks beyond the plan come out as
            // all 1.
            for (int m = 0; m < db::kHaftaTextLength; ++m)
                text += allowed[static_cast<std::size_t>(CellIndex(
                            kDaysPerWeek * (n - 1) + 1 + m / kHoursPerDay, 1 + m % kHoursPerDay))]
                            ? '1'
                            : '0';
            row.emplace_back("HAFTA_" + std::to_string(n), db::Text(text));
        }
        out.Insert("TABLO_DERS_SAATI_KISITLAMA", row);
    }
    // Has to come before Close, since the transaction works on this connection.
    tx.Commit();
    connection.Close();

    summary.weeks = spec_.weeks;
    summary.classes = static_cast<int>(classes_.size());
    summary.teachers = static_cast<int>(teachers_.size());
    summary.lessons = static_cast<int>(lessons_.size());
    summary.sodRows = static_cast<int>(rows_.size());
    summary.blocks = atama;
    summary.hourConstraints = static_cast<int>(hourConstraints_.size());
    return summary;
}

} // namespace

// Write needs the vectors that Build fills. The generator is discarded afterwards, so each call
// starts from a fresh seed state.
InstanceSummary GenerateInstance(const std::string& path, std::uint32_t seed, InstanceSize size) {
    Generator generator(seed, size);
    generator.Build();
    return generator.Write(path);
}

// Accepts a single letter in either case. For other text it returns false and leaves size
// untouched.
bool ParseInstanceSize(const std::string& text, InstanceSize& size) {
    if (text == "S" || text == "s")
        size = InstanceSize::S;
    else if (text == "M" || text == "m")
        size = InstanceSize::M;
    else if (text == "L" || text == "l")
        size = InstanceSize::L;
    else
        return false;
    return true;
}

// The summary must come from the generation of this very database, as blocks are matched by INDEX
// alone. An index absent from the table updates no row.
void StorePlantedTimetable(const std::string& path, const InstanceSummary& summary) {
    db::Connection connection;
    connection.Open(path, "");
    db::Transaction tx(connection);
    for (const PlantedBlock& b : summary.planted)
        connection.Exec("UPDATE TABLO_ATAMA SET GUN_ID = ?, SAAT_ID = ?, YERLESTIMI = 1 "
                        "WHERE \"INDEX\" = ?",
                        {db::Int(b.gun), db::Int(b.saat), db::Int(b.atamaIndex)});
    tx.Commit();
}

std::unique_ptr<ScratchDatabase> PlantedScratchDatabase(const std::string& target,
                                                        std::uint32_t seed) {
    InstanceSize size{};
    // The size letters take precedence, so a database file named just S, M or L cannot be given by
    // that bare name.
    if (!ParseInstanceSize(target, size))
        return std::make_unique<ScratchDatabase>(target.c_str());
    const ScratchFolder generated;
    const std::string source = generated.File("instance.db");
    // The argument is evaluated first, so the database is written and its connection closed before
    // StorePlantedTimetable opens the file.
    StorePlantedTimetable(source, GenerateInstance(source, seed, size));
    // The result is constructed before generated is destroyed, so the folder object still exists
    // while ScratchDatabase is being built from the file.
    return std::make_unique<ScratchDatabase>(source.c_str());
}

} // namespace bench
