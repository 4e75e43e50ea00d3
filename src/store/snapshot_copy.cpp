/*
 * Rebuilds the store's working copy from a snapshot: grids are reset, rows and blocks copied over,
 * then each block's links recomputed. Keys become array positions through maps built once per
 * call, which spares a scan per block. Teachers, classes and lessons must already be loaded, as
 * their positions come from the store's own arrays.
 */
#include "store/snapshot_copy.h"

#include "store/grids.h"

#include <cstring>
#include <unordered_map>

namespace store {
namespace {

// Positions by key; the first element with a key wins, as a scan from the start would.
template <class Array>
std::unordered_map<int, int> PositionsByIndex(const Array& array, int count) {
    std::unordered_map<int, int> positions;
    // With INDEX values 7, 9, 7 the map holds 7 at 1 and 9 at 2.
    for (int i = 1; i <= count; ++i)
        positions.try_emplace(array[i].INDEX, i);
    return positions;
}

int PositionOf(const std::unordered_map<int, int>& positions, int key) {
    const auto it = positions.find(key);
    // 0 can mean "not found" because filled elements start at 1.
    return it == positions.end() ? 0 : it->second;
}

} // namespace

void CopySnapshotToStore(PlanStore& store, const HaftaSnapshot& snapshot) {
    ResetGrids(store);
    for (int c = 1; c <= store.SinifCount(); ++c)
        CountClassHours(store, c);

    store.sodCount = snapshot.SodCount();
    // Elements beyond the new count keep their old content, so readers must stop at the count.
    std::memcpy(&store.sodRows[1], &snapshot.sodRows[1],
                sizeof(SodRow) * static_cast<std::size_t>(store.sodCount));
    store.blockCount = snapshot.BlockCount();
    std::memcpy(&store.blocks[1], &snapshot.blocks[1],
                sizeof(AtamaBlock) * static_cast<std::size_t>(store.blockCount));

    const auto teachers = PositionsByIndex(store.ogretmenArray, store.OgretmenCount());
    const auto classes = PositionsByIndex(store.sinifArray, store.SinifCount());
    const auto lessons = PositionsByIndex(store.dersArray, store.DersCount());
    const auto rows = PositionsByIndex(store.sodRows, store.sodCount);
    for (int b = 1; b <= store.blockCount; ++b) {
        AtamaBlock& block = store.blocks[b];
        block.ogretmenPos = PositionOf(teachers, block.OGRETMEN_ID);
        block.sinifPos = PositionOf(classes, block.SINIF_ID);
        block.dersPos = PositionOf(lessons, block.DERS_ID);
        // An unknown DERS_ID gives position 0, whose empty element makes splittable 0.
        const ders& lesson = store.dersArray[block.dersPos];
        block.splittable = lesson.BOLUNEBILIR || lesson.BIRLESEBILIR ? 1 : 0;
        block.sodPos = PositionOf(rows, block.SOD_ID);
        if (block.sodPos == 0)
            continue;
        SodRow& row = store.sodRows[block.sodPos];
        // A block beyond the row's 199 entries keeps its sodPos but is not listed in the row.
        if (row.blockCount < kMaxBlocksPerSod)
            row.blocks[++row.blockCount] = b;
    }
}

} // namespace store
