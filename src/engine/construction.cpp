/*
 * Builds placements greedily, either at a block's first candidate or by demand. In the demand
 * loops one pick lists the candidates of a class's or teacher's unplaced blocks and counts them
 * into that side's cellDemand grid, a second pick does the same for the other side, and
 * PlaceByDemand weighs the chosen block's slots against both grids. PlaceByDemand therefore relies
 * on both picks having run since the last placement. The remaining routines lift placed blocks so
 * that they can be placed anew.
 */
#include "engine/engine_visit.h"
#include "engine/shuffle.h"

namespace engine {

using store::CellIndex;
using store::kHoursPerDay;

namespace {

// Start value of the lowest-so-far searches: a pick needs a key below 1000, while a demand score
// of exactly 1000 is still accepted.
constexpr int kNoKey = 1000;

} // namespace

void Engine::PinCriticalBlocks() {
    EvaluateSolution();
    const int n = s_.BlockCount();
    auto rowBlocks = [&](const store::AtamaBlock& block) {
        return block.sodPos >= 1 && block.sodPos <= s_.SodCount()
                   ? s_.sodRows[block.sodPos].blockCount
                   : 0;
    };
    auto hourConstrained = [&](const store::AtamaBlock& block) {
        return block.dersPos >= 1 && block.dersPos <= s_.DersCount() &&
               s_.dersArray[block.dersPos].hasSaatKisitlamasi == 1;
    };
    for (int b = 1; b <= n; ++b)
        s_.blocks[b].critical = 0;
    // Neither listing pass places a block, so all blocks are judged against the same grids. In a
    // row of 3 blocks, one with 3 candidates is critical and one with 4 is not, unless its lesson
    // is hour constrained.
    for (int b = 1; b <= n; ++b) {
        store::AtamaBlock& block = s_.blocks[b];
        FindCandidateSlots(b);
        block.critical = block.candidateCount <= rowBlocks(block) || hourConstrained(block);
    }
    // Here days are counted, not slots: a splittable block with 2 candidate days in a row of 4
    // blocks qualifies, as 2 * 2 == 4.
    for (int b = 1; b <= n; ++b) {
        store::AtamaBlock& block = s_.blocks[b];
        FindCandidateSlots(b);
        block.splitCritical =
            block.splittable == 1 && block.candidateGunCount * 2 == rowBlocks(block) ? 1 : 0;
    }
    for (int b = 1; b <= n; ++b) {
        store::AtamaBlock& block = s_.blocks[b];
        if (block.critical != 1)
            continue;
        // Listed again because critical blocks placed earlier in this loop may have taken some of
        // its slots.
        FindCandidateSlots(b);
        if (block.candidateCount > 0)
            PlaceBlock(b, block.candidates[1].gun, block.candidates[1].saat);
        // Set even when no candidate was left. UnplaceTeacherBlocksShuffled passes over blocks
        // with this flag.
        block.CAKILDIMI = 1;
    }
    RestoreBestSolution();
    for (int b = 1; b <= n; ++b) {
        store::AtamaBlock& block = s_.blocks[b];
        if (block.splitCritical != 1)
            continue;
        FindCandidateSlots(b);
        if (block.candidateCount > 0)
            PlaceBlock(b, block.candidates[1].gun, block.candidates[1].saat);
    }
}

// Adds one to each hour that each candidate covers, so overlapping candidates add up: a two-hour
// block that may start at 3 or 4 gives hour 3 one, hour 4 two and hour 5 one.
void Engine::AddDemand(store::CellGrid<std::int32_t>& demand, int b) {
    const store::AtamaBlock& block = s_.blocks[b];
    for (int k = 1; k <= block.candidateCount; ++k) {
        const store::Slot& slot = block.candidates[k];
        for (int x = slot.saat; x < slot.saat + block.SURE && x <= kHoursPerDay; ++x)
            ++demand[CellIndex(slot.gun, x)];
    }
}

// One unplaced block of a class's or teacher's visit: its candidates listed and counted
// into the demand grid; it becomes the pick when untried and the most constrained so far.
void Engine::WeighForPick(store::CellGrid<std::int32_t>& demand, int b, int& best, int& pick) {
    store::AtamaBlock& block = s_.blocks[b];
    if (block.YERLESTIMI != 0)
        return;
    FindCandidateSlots(b);
    if (block.tried == 0) {
        // Priority makes a block look more constrained: 5 candidates with priority 2 give key 3
        // and beat 4 candidates with priority 0. Equal keys keep the lower block number, since the
        // visit ascends.
        const int key = block.candidateCount - block.priority;
        if (key < best) {
            best = key;
            pick = b;
        }
    }
    AddDemand(demand, b);
}

// Besides the pick, this leaves the class's demand grid and its unplaced blocks' candidate lists
// up to date, which PlaceByDemand reads. It returns -1 for a position out of range or when no
// untried, unplaced block has a key below kNoKey.
int Engine::PickMostConstrainedClassBlock(int cls) {
    if (cls < 1 || cls > s_.SinifCount())
        return -1;
    store::CellGrid<std::int32_t>& demand = s_.sinifArray[cls].cellDemand;
    demand.fill(0);
    int best = kNoKey, pick = -1;
    VisitClass(cls, [&](int b) {
        WeighForPick(demand, b, best, pick);
        return false;
    });
    return pick;
}

int Engine::PickMostConstrainedTeacherBlock(int t) {
    if (t < 1 || t > s_.OgretmenCount())
        return -1;
    store::CellGrid<std::int32_t>& demand = s_.ogretmenArray[t].cellDemand;
    demand.fill(0);
    int best = kNoKey, pick = -1;
    VisitTeacher(t, [&](int b) {
        WeighForPick(demand, b, best, pick);
        return false;
    });
    return pick;
}

// Places the picked block at the candidate its class and teacher need least; ties go to
// the later candidate.
void Engine::PlaceByDemand(int b, int cls, int t) {
    const store::AtamaBlock& block = s_.blocks[b];
    if (!Usable(b))
        return;
    const store::CellGrid<std::int32_t>& teacherDemand = s_.ogretmenArray[t].cellDemand;
    const store::CellGrid<std::int32_t>& classDemand = s_.sinifArray[cls].cellDemand;
    int best = kNoKey, chosen = 0;
    for (int k = 1; k <= block.candidateCount; ++k) {
        const store::Slot& slot = block.candidates[k];
        int score = 0;
        // A two-hour slot with teacher demand 3 and 2 and class demand 1 and 1 scores 7. The
        // block's own candidates are part of both grids.
        for (int x = slot.saat; x < slot.saat + block.SURE; ++x) {
            const int cell = CellIndex(slot.gun, x);
            score += teacherDemand[cell] + classDemand[cell];
        }
        if (score <= best) {
            best = score;
            chosen = k;
        }
    }
    if (chosen > 0)
        PlaceBlock(b, block.candidates[chosen].gun, block.candidates[chosen].saat);
}

void Engine::PlaceClassByDemand(int cls) {
    for (;;) {
        const int b = PickMostConstrainedClassBlock(cls);
        if (b == -1)
            return;
        // Marked before the attempt, so a block that finds no slot is not picked again and the
        // loop can end.
        s_.blocks[b].tried = 1;
        const int t = s_.blocks[b].ogretmenPos;
        // Called only to refill the teacher's demand grid; the block it picks is ignored.
        PickMostConstrainedTeacherBlock(t);
        PlaceByDemand(b, cls, t);
    }
}

void Engine::PlaceClassByDemandWithProgress(int cls) {
    for (;;) {
        const int b = PickMostConstrainedClassBlock(cls);
        if (b == -1)
            return;
        s_.blocks[b].tried = 1;
        const int t = s_.blocks[b].ogretmenPos;
        PickMostConstrainedTeacherBlock(t);
        PlaceByDemand(b, cls, t);
        EvaluateSolutionWithSaat();
        window_.Repaint();
    }
}

// The mirror of PlaceClassByDemand: the teacher's pick chooses the block, and the class's pick
// only refills the class grid.
void Engine::PlaceTeacherByDemand(int t) {
    for (;;) {
        const int b = PickMostConstrainedTeacherBlock(t);
        if (b == -1)
            return;
        s_.blocks[b].tried = 1;
        const int cls = s_.blocks[b].sinifPos;
        PickMostConstrainedClassBlock(cls);
        PlaceByDemand(b, cls, t);
    }
}

void Engine::PlaceAllClassesByDemand() {
    const int classes = s_.SinifCount();
    // A stop request is seen between classes here; a class already begun is worked through to its
    // last untried block.
    for (int c = 1; c <= classes && s_.stopRequested == 0; ++c)
        PlaceClassByDemandWithProgress(c);
}

void Engine::ReplanAllClasses() {
    const int classes = s_.SinifCount();
    for (int c = 1; c <= classes && s_.stopRequested == 0; ++c) {
        UnplaceClassBlocks(c);
        PlaceClassByDemand(c);
        // Covers the unplaced blocks of the whole plan, not just this class, so others can use the
        // hours it left free.
        PlaceUnplacedAtFirstSlot();
    }
}

void Engine::ReplanAllTeachers() {
    const int teachers = s_.OgretmenCount();
    for (int t = 1; t <= teachers && s_.stopRequested == 0; ++t) {
        UnplaceTeacherBlocks(t);
        PlaceTeacherByDemand(t);
        PlaceUnplacedAtFirstSlot();
    }
}

void Engine::PlaceUnplacedAtFirstSlot() {
    const int n = s_.BlockCount();
    for (int b = 1; b <= n; ++b) {
        store::AtamaBlock& block = s_.blocks[b];
        if (block.YERLESTIMI != 0)
            continue;
        // Listed just before placing, because each placement in this loop can change what later
        // blocks may use.
        FindCandidateSlots(b);
        if (block.candidateCount > 0) {
            PlaceBlock(b, block.candidates[1].gun, block.candidates[1].saat);
            EvaluateSolution();
        }
    }
}

// Pinned blocks are lifted too, as CAKILDIMI is not checked here.
void Engine::UnplaceClassBlocks(int cls) {
    VisitClass(cls, [&](int b) {
        const store::AtamaBlock& block = s_.blocks[b];
        if (block.YERLESTIMI == 1)
            UnplaceBlock(b, block.GUN_ID, block.SAAT_ID);
        return false;
    });
}

void Engine::UnplaceTeacherBlocks(int t) {
    VisitTeacher(t, [&](int b) {
        const store::AtamaBlock& block = s_.blocks[b];
        if (block.YERLESTIMI == 1)
            UnplaceBlock(b, block.GUN_ID, block.SAAT_ID);
        return false;
    });
}

void Engine::UnplaceTeacherBlocksShuffled(int t) {
    ShuffleBlockOrder();
    const int n = s_.BlockCount();
    for (int i = 1; i <= n; ++i) {
        const int b = s_.blockOrder[i];
        // A shortcut on the index alone; the full test below decides in both scan modes, so they
        // lift the same blocks in the same order.
        if (mode_ == ScanMode::Indexed && index_.OgretmenPosOf(b) != t)
            continue;
        const store::AtamaBlock& block = s_.blocks[b];
        if (block.ogretmenPos == t && block.YERLESTIMI == 1 && block.CAKILDIMI == 0)
            UnplaceBlock(b, block.GUN_ID, block.SAAT_ID);
    }
}

void Engine::ShuffleBlockOrder() {
    const int n = s_.BlockCount();
    // The returned seed is stored back, so the next shuffle carries on from this one.
    s_.shuffleSeed =
        ShuffleOrder(s_.shuffleSeed, n, s_.blockOrder.data(), mode_ == ScanMode::Indexed);
}

} // namespace engine
