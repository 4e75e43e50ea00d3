/*
 * Finds room for unplaced blocks by moving blocks that already have a slot. A strategy receives
 * one unplaced block, lifts blocks related to it by class or teacher, recomputes candidate slots,
 * and then keeps the new arrangement or puts the lifted blocks back. RunStrategy applies a
 * strategy to a list of unplaced blocks, and the two sequences chain such passes. The rip-up loop
 * goes further: it clears a teacher's and a class's blocks, rebuilds them and runs a sequence. All
 * of this works on the shared block records, so a failed attempt has to undo its steps before the
 * next one begins.
 */
#include "engine/engine_visit.h"

namespace engine {

// A neighbour is a placed block of the same class or teacher that may be lifted for a. Blocks with
// CAKILDIMI set stay where they are, and the sodPos test also excludes a itself.
bool Engine::IsNeighbour(int i, int a) const {
    const store::AtamaBlock& other = s_.blocks[i];
    const store::AtamaBlock& block = s_.blocks[a];
    return other.YERLESTIMI == 1 && other.CAKILDIMI == 0 && other.sodPos != block.sodPos &&
           (other.sinifPos == block.sinifPos || other.ogretmenPos == block.ogretmenPos);
}

// Tries to free a slot for a by sending one neighbour to another of its candidates. Returns 1 once
// a has been given a slot; otherwise each neighbour tried is put back at its old day and hour and
// the result is 0.
int Engine::TryNeighbourMove(int a) {
    store::AtamaBlock& block = s_.blocks[a];
    int result = 0;
    VisitClassOrTeacher(block.sinifPos, block.ogretmenPos, [&](int i) {
        if (!IsNeighbour(i, a))
            return false;
        store::AtamaBlock& other = s_.blocks[i];
        const int g = other.GUN_ID, h = other.SAAT_ID;
        const int lifted = UnplaceBlock(i, g, h);
        FindCandidateSlots(i);
        // With a single candidate there is no choice of where to send the neighbour, so it goes
        // straight back. Candidates are numbered from 1.
        if (lifted == 1 && other.candidateCount > 1) {
            for (int k = 1; k <= other.candidateCount; ++k) {
                PlaceAtCandidate(i, k);
                FindCandidateSlots(a);
                if (block.candidateCount > 0) {
                    PlaceAtCandidate(a, 1);
                    result = 1;
                    return true;
                }
                if (other.YERLESTIMI == 1)
                    UnplaceBlock(i, other.GUN_ID, other.SAAT_ID);
            }
        }
        // The stop check comes after this, so a stop does not leave the neighbour lifted.
        PlaceBlock(i, g, h);
        return Stopping();
    });
    return result;
}

// The e3 and e2 strategies: a takes a neighbour's place while the neighbour moves on.
int Engine::RepairByMove(int a, bool byTeacher) {
    window_.Label14 = byTeacher ? "e3" : "e2";
    if (TryNeighbourMove(a) == 1)
        return 1;
    store::AtamaBlock& block = s_.blocks[a];
    // last and slot record the latest neighbour that made room for a and the slot a then received.
    // Both are set in the same branch, so they belong together for the fallback after the scan.
    int last = 0;
    store::Slot slot{-1, -1};
    bool ended = false;
    auto visit = [&](int i) {
        // The flag is tested after every block in block order; a stop raised before the
        // scan therefore ends it at the first visited block past block 1.
        if (Stopping() && i > 1) {
            ended = true;
            return true;
        }
        if (IsNeighbour(i, a)) {
            store::AtamaBlock& other = s_.blocks[i];
            const int g = other.GUN_ID, h = other.SAAT_ID;
            UnplaceBlock(i, g, h);
            FindCandidateSlots(a);
            if (block.candidateCount == 0) {
                PlaceBlock(i, g, h);
            } else {
                slot = s_.candidates[a][1];
                PlaceBlock(a, slot.gun, slot.saat);
                // Now a has a slot and i is the homeless one, so the same search is run for i,
                // making a chain of two moves. On success, ended skips the fallback, which would
                // lift blocks again.
                if (TryNeighbourMove(i) == 1) {
                    ended = true;
                    return true;
                }
                // Undone in reverse order: a may occupy the cells that i has to return to.
                UnplaceBlock(a, block.GUN_ID, block.SAAT_ID);
                PlaceBlock(i, g, h);
                last = i;
            }
        }
        if (Stopping()) {
            ended = true;
            return true;
        }
        return false;
    };
    if (byTeacher)
        VisitTeacher(block.ogretmenPos, visit);
    else
        VisitClass(block.sinifPos, visit);
    if (ended)
        return 0;
    // When no chain worked, the last neighbour that made room is lifted without a new slot and a
    // goes in instead. This changes which block is unplaced, giving later steps a different
    // starting point.
    if (last > 0 && s_.blocks[last].YERLESTIMI == 1) {
        UnplaceBlock(last, s_.blocks[last].GUN_ID, s_.blocks[last].SAAT_ID);
        FindCandidateSlots(a);
        if (block.candidateCount > 0) {
            if (byTeacher)
                PlaceBlock(a, slot.gun, slot.saat);
            else
                PlaceAtCandidate(a, 1);
        }
    }
    return 0;
}

void Engine::RepairByTeacherMove(int a) {
    RepairByMove(a, true);
}

void Engine::RepairByClassMove(int a) {
    RepairByMove(a, false);
}

// Walks the blocks in shuffled order and lifts one block b of a's class, then, if needed, a block
// of a's teacher at the same hour. The first arrangement that lets a in is kept.
void Engine::RepairByRandomSwap(int a) {
    window_.Label14 = "e7";
    ShuffleBlockOrder();
    store::AtamaBlock& block = s_.blocks[a];
    const int n = s_.BlockCount();
    for (int i = 1; i <= n; ++i) {
        const int b = s_.blockOrder[i];
        const int sinifPos =
            mode_ == ScanMode::Indexed ? index_.SinifPosOf(b) : s_.blocks[b].sinifPos;
        if (sinifPos != block.sinifPos || !IsNeighbour(b, a))
            continue;
        // Ends early only when the run is being stopped, before anything is lifted.
        if (Stopping())
            return;
        const int e = s_.blocks[b].GUN_ID, f = s_.blocks[b].SAAT_ID;
        UnplaceBlock(b, e, f);
        // Lifting b frees the hour for the class; the teacher may still be busy then, so blocks of
        // that teacher starting at the same day and hour are lifted in turn.
        const bool placed = VisitTeacher(block.ogretmenPos, [&](int j) {
            const store::AtamaBlock& other = s_.blocks[j];
            if (other.YERLESTIMI != 1 || other.sodPos == block.sodPos || other.GUN_ID != e ||
                other.SAAT_ID != f)
                return false;
            UnplaceBlock(j, e, f);
            FindCandidateSlots(a);
            // Success here leaves both b and j out while a goes in, so one unplaced block becomes
            // two. More than one candidate is asked for, whereas the attempt with b alone below
            // accepts one.
            if (block.candidateCount > 1) {
                PlaceAtCandidate(a, 1);
                return true;
            }
            PlaceBlock(j, e, f);
            return false;
        });
        if (placed)
            return;
        FindCandidateSlots(a);
        if (block.candidateCount > 0) {
            PlaceAtCandidate(a, 1);
            return;
        }
        PlaceBlock(b, e, f);
    }
}

// Lifts the first movable block of a's class and returns without placing a, which leaves the gap
// to the following steps. Only when nothing can be lifted is a itself tried.
void Engine::KickClassBlock(int a) {
    window_.Label14 = "e8";
    store::AtamaBlock& block = s_.blocks[a];
    const bool kicked = VisitClass(block.sinifPos, [&](int b) {
        const store::AtamaBlock& other = s_.blocks[b];
        if (other.YERLESTIMI != 1 || other.CAKILDIMI != 0)
            return false;
        UnplaceBlock(b, other.GUN_ID, other.SAAT_ID);
        return true;
    });
    if (kicked)
        return;
    FindCandidateSlots(a);
    if (block.candidateCount > 0)
        PlaceAtCandidate(a, 1);
}

void Engine::RunStrategy(void (Engine::*strategy)(int), bool& listWasEmpty) {
    const int n = s_.BlockCount();
    // The list is fixed before the strategy runs, so blocks it lifts along the way wait for the
    // next pass.
    unplacedList_.clear();
    for (int b = 1; b <= n; ++b)
        if (s_.blocks[b].YERLESTIMI == 0)
            unplacedList_.push_back(b);
    listWasEmpty = unplacedList_.empty();
    // A run being stopped leaves the rest of the list.
    for (std::size_t k = 0; k < unplacedList_.size() && !Stopping(); ++k) {
        KeepResponsive();
        (this->*strategy)(unplacedList_[k]);
        // Evaluated after each block, because the next strategy call may take this arrangement
        // apart.
        EvaluateSolution();
        window_.Repaint();
    }
}

bool Engine::RunRepairSteps(std::span<const RepairStep> steps, bool& listWasEmpty) {
    for (const RepairStep& step : steps) {
        RunStrategy(step.strategy, listWasEmpty);
        // After a stop, a step without endsOnStop lets the next one begin, but that one just
        // rebuilds the list and does not enter its loop.
        if (step.endsOnStop && Stopping())
            return false;
    }
    return true;
}

void Engine::RunRepairSequenceA() {
    static constexpr RepairStep kSteps[] = {
        {&Engine::RepairByTeacherMove, true},  {&Engine::RepairByClassMove, true},
        {&Engine::RepairByTeacherMove, false}, {&Engine::RepairByRandomSwap, true},
        {&Engine::RepairByTeacherMove, true},  {&Engine::RepairByClassMove, true},
        {&Engine::RepairByTeacherMove, false},
    };
    if (Stopping()) {
        EvaluateSolution();
        window_.Repaint();
        return;
    }
    EvaluateSolution();
    if (Stopping())
        return;
    bool empty = false;
    if (!RunRepairSteps(kSteps, empty))
        return;
    // An empty list means the last step's loop never ran, so its evaluation and repaint did not
    // happen and are made up for here.
    if (!Stopping() && empty) {
        EvaluateSolution();
        window_.Repaint();
    }
}

void Engine::RunRepairSequenceB() {
    static constexpr RepairStep kSteps[] = {
        {&Engine::KickClassBlock, true},       {&Engine::RepairByRandomSwap, true},
        {&Engine::RepairByTeacherMove, true},  {&Engine::RepairByClassMove, true},
        {&Engine::RepairByTeacherMove, false},
    };
    if (Stopping()) {
        window_.Repaint();
        return;
    }
    EvaluateSolution();
    if (Stopping())
        return;
    bool empty = false;
    if (!RunRepairSteps(kSteps, empty))
        return;
    EvaluateSolution();
    if (!Stopping())
        window_.Repaint();
}

void Engine::RipUpAroundUnplaced(bool shuffled) {
    const int n = s_.BlockCount();
    for (int i = 1; i <= n; ++i) {
        // Tested when the loop reaches the block, so one placed by an earlier round is skipped,
        // and a lower-numbered block lifted meanwhile is not revisited.
        if (s_.blocks[i].YERLESTIMI != 0)
            continue;
        if (Stopping())
            return;
        const int t = s_.blocks[i].ogretmenPos;
        const int k = s_.blocks[i].sinifPos;
        if (shuffled)
            UnplaceTeacherBlocksShuffled(t);
        else
            UnplaceTeacherBlocks(t);
        UnplaceClassBlocks(k);
        PlaceTeacherByDemand(t);
        PlaceClassByDemand(k);
        PlaceUnplacedAtFirstSlot();
        RunRepairSequenceA();
        // Allows a limited worsening: with a best of 10, a result of 15 is kept as the next
        // starting point and 16 is rolled back. The 64-bit cast keeps the addition from
        // overflowing.
        if (s_.unplacedSaat > static_cast<std::int64_t>(s_.bestUnplacedSaat) + 5)
            RestoreBestSolution();
        if (Stopping())
            return;
    }
    for (int b = 1; b <= n; ++b)
        if (s_.blocks[b].YERLESTIMI == 0)
            s_.blocks[b].tried = 0;
}

void Engine::RipUpAroundUnplacedShuffled() {
    RipUpAroundUnplaced(true);
}

void Engine::RipUpAroundUnplacedInOrder() {
    RipUpAroundUnplaced(false);
}

} // namespace engine
