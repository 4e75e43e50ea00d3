/*
 * Copies a store's blocks, lessons and lesson pairs into flat tables, so that later queries are
 * plain array or set reads. Build goes over the blocks first, then gives each distinct short name
 * a number, and last enters the pairs under those numbers. The tables do not follow the store:
 * after its records change, Build has to run again.
 */
#include "engine/block_index.h"

#include <algorithm>
#include <string>
#include <unordered_map>

namespace engine {

void BlockIndex::Build(const store::PlanStore& s) {
    counts_[0] = s.blockCount;
    counts_[1] = s.sinifCount;
    counts_[2] = s.ogretmenCount;
    counts_[3] = s.dersCount;
    counts_[4] = s.sodCount;
    const int sinifCount = s.SinifCount();
    const int ogretmenCount = s.OgretmenCount();
    const int dersCount = s.DersCount();
    const int sodCount = s.SodCount();
    const int blockCount = s.BlockCount();

    // Positions start at 1, so each table has one element more than there are records and element
    // 0 stays unused.
    classBlocks_.assign(sinifCount + 1, {});
    teacherBlocks_.assign(ogretmenCount + 1, {});
    usable_.assign(blockCount + 1, 0);
    sinifPosOf_.assign(blockCount + 1, 0);
    ogretmenPosOf_.assign(blockCount + 1, 0);
    dersPosOf_.assign(blockCount + 1, 0);
    dersIdOf_.assign(blockCount + 1, 0);
    for (int b = 1; b <= blockCount; ++b) {
        const store::AtamaBlock& block = s.blocks[b];
        sinifPosOf_[b] = block.sinifPos;
        ogretmenPosOf_[b] = block.ogretmenPos;
        dersPosOf_[b] = block.dersPos;
        dersIdOf_[b] = block.DERS_ID;
        const bool classOk = block.sinifPos >= 1 && block.sinifPos <= sinifCount;
        const bool teacherOk = block.ogretmenPos >= 1 && block.ogretmenPos <= ogretmenCount;
        // Class and teacher are checked separately: a block with a valid class but no valid
        // teacher is still listed under its class, though it is not usable.
        if (classOk)
            classBlocks_[block.sinifPos].push_back(b);
        if (teacherOk)
            teacherBlocks_[block.ogretmenPos].push_back(b);
        usable_[b] = classOk && teacherOk && block.dersPos >= 1 && block.dersPos <= dersCount &&
                     block.sodPos >= 1 && block.sodPos <= sodCount && block.SURE >= 1 &&
                     block.SURE <= store::kHoursPerDay;
    }

    std::unordered_map<std::string, int> ids;
    nameIdOfDers_.assign(dersCount + 1, -1);
    // Lessons with the same short name share one number. Names A, B, A get 0, 1, 0, so nameCount_
    // is 2 and relation_ has 4 cells.
    for (int d = 1; d <= dersCount; ++d) {
        const auto [it, added] =
            ids.try_emplace(s.dersArray[d].DERS_KISA_ADI, static_cast<int>(ids.size()));
        nameIdOfDers_[d] = it->second;
    }
    nameCount_ = static_cast<int>(ids.size());
    relation_.assign(static_cast<std::size_t>(nameCount_) * nameCount_, 0);
    nameHasRelation_.assign(nameCount_, 0);
    // Writes both directions, so the order of the two lessons in a query does not matter. Taking
    // the larger value makes repeated pairs harmless, and names that no lesson bears are passed
    // over.
    auto mark = [&](const store::PairGroup& group, std::uint8_t value) {
        const int count = group.Count();
        for (int k = 1; k <= count; ++k) {
            const auto a = ids.find(group.names[k][0]);
            const auto b = ids.find(group.names[k][1]);
            if (a == ids.end() || b == ids.end())
                continue;
            auto& ab = relation_[static_cast<std::size_t>(a->second) * nameCount_ + b->second];
            auto& ba = relation_[static_cast<std::size_t>(b->second) * nameCount_ + a->second];
            ab = std::max(ab, value);
            ba = std::max(ba, value);
            nameHasRelation_[a->second] = 1;
            nameHasRelation_[b->second] = 1;
        }
    };
    // These are lesson keys, comparable with DERS_ID and not with positions; which lesson follows
    // which is not kept.
    followIds_.clear();
    const store::PairGroup& follow = s.kisitlamaData.gelmeliPairs;
    for (int k = 1; k <= follow.Count(); ++k) {
        followIds_.insert(follow.pairs[k][0]);
        followIds_.insert(follow.pairs[k][1]);
    }
    // A not-same-day pair outranks a not-consecutive one.
    mark(s.kisitlamaData.gelemezPairs, 1);
    mark(s.kisitlamaData.farkliGunPairs, 2);
}

// The reference points into the index and must not be held across another Build.
const std::vector<int>& BlockIndex::ClassBlocks(int sinifPos) const {
    if (sinifPos < 1 || sinifPos >= static_cast<int>(classBlocks_.size()))
        return empty_;
    return classBlocks_[sinifPos];
}

const std::vector<int>& BlockIndex::TeacherBlocks(int ogretmenPos) const {
    if (ogretmenPos < 1 || ogretmenPos >= static_cast<int>(teacherBlocks_.size()))
        return empty_;
    return teacherBlocks_[ogretmenPos];
}

// With two names, numbers 0 and 1 read cell 0 * 2 + 1 = 1.
int BlockIndex::PairRelation(int dersPosA, int dersPosB) const {
    const int n = static_cast<int>(nameIdOfDers_.size());
    if (dersPosA < 1 || dersPosA >= n || dersPosB < 1 || dersPosB >= n)
        return 0;
    return relation_[static_cast<std::size_t>(nameIdOfDers_[dersPosA]) * nameCount_ +
                     nameIdOfDers_[dersPosB]];
}

} // namespace engine
