#pragma once

#include "store/plan_store.h"

#include <cstdint>
#include <unordered_set>
#include <vector>

namespace engine {

// Lookups built once per loaded week so that a placement costs time in proportion to
// its class and teacher, not to the whole period: the blocks of every class and teacher
// in ascending block order, the lesson-pair relations by interned short name, and which
// blocks may be placed at all.
class BlockIndex {
public:
    void Build(const store::PlanStore& s);
    // Whether the store still holds as many records as when the index was built.
    bool Matches(const store::PlanStore& s) const {
        return s.blockCount == counts_[0] && s.sinifCount == counts_[1] &&
               s.ogretmenCount == counts_[2] && s.dersCount == counts_[3] &&
               s.sodCount == counts_[4] && s.gunSayisi == counts_[5];
    }

    // Blocks of a class / teacher position, ascending; empty for a position out of range.
    const std::vector<int>& ClassBlocks(int sinifPos) const;
    const std::vector<int>& TeacherBlocks(int ogretmenPos) const;

    // 2 = not on the same day, 1 = not consecutive, 0 = none; by the lessons' positions.
    int PairRelation(int dersPosA, int dersPosB) const;
    // Whether the lesson's short name is in any not-same-day or not-consecutive pair.
    bool HasPairRelation(int dersPos) const {
        return dersPos >= 1 && dersPos < static_cast<int>(nameIdOfDers_.size()) &&
               nameHasRelation_[nameIdOfDers_[dersPos]];
    }

    // Class and teacher position of every block, packed for scans in shuffled order.
    // 0 for a block number outside the indexed blocks.
    int SinifPosOf(int block) const { return Packed(sinifPosOf_, block); }
    int OgretmenPosOf(int block) const { return Packed(ogretmenPosOf_, block); }
    int DersPosOf(int block) const { return Packed(dersPosOf_, block); }
    int DersIdOf(int block) const { return Packed(dersIdOf_, block); }

    // Whether the lesson key is in any must-follow pair.
    bool InFollowPair(int dersId) const { return followIds_.count(dersId) != 0; }

    // A block whose positions and length are inside the store can be placed at all.
    bool Usable(int block) const {
        return block >= 1 && block < static_cast<int>(usable_.size()) && usable_[block];
    }

private:
    static int Packed(const std::vector<int>& values, int block) {
        return block >= 0 && block < static_cast<int>(values.size()) ? values[block] : 0;
    }

    int counts_[6] = {-1, -1, -1, -1, -1, -1};
    std::vector<std::vector<int>> classBlocks_;
    std::vector<std::vector<int>> teacherBlocks_;
    std::vector<int> nameIdOfDers_; // by lesson position; -1 when out of range
    int nameCount_ = 0;
    std::vector<std::uint8_t> relation_; // nameCount_ x nameCount_
    std::vector<std::uint8_t> nameHasRelation_;
    std::vector<std::uint8_t> usable_;
    std::vector<int> sinifPosOf_;
    std::vector<int> ogretmenPosOf_;
    std::vector<int> dersPosOf_;
    std::vector<int> dersIdOf_;
    std::unordered_set<int> followIds_;
    std::vector<int> empty_;
};

} // namespace engine
