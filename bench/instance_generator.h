#pragma once

#include "bench_support.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Planning databases for benchmarks and tests, built around a planted complete timetable:
// every class hour is taken by exactly one lesson block, so a full placement exists that
// obeys every rule the engine checks.
namespace bench {

// S: 1 week, about 10 classes. M: 4 weeks, about 40 classes. L: 5 weeks, over 10,000 blocks.
enum class InstanceSize { S, M, L };

// Where the planted timetable puts one block (a TABLO_ATAMA row).
struct PlantedBlock {
    int atamaIndex = 0;
    int gun = 0;
    int saat = 0;
};

struct InstanceSummary {
    int weeks = 0;
    int classes = 0;
    int teachers = 0;
    int lessons = 0;
    int sodRows = 0;
    int blocks = 0;
    int hours = 0;
    int pairs[4] = {0, 0, 0, 0}; // lesson pairs per type 1..3
    int hourConstraints = 0;
    std::vector<PlantedBlock> planted; // in block order
};

// Writes a new planning database at path (no file may be there yet); the same seed and
// size give the same database.
InstanceSummary GenerateInstance(const std::string& path, std::uint32_t seed, InstanceSize size);

// Stores the planted timetable into the database at path: every block placed at its slot.
void StorePlantedTimetable(const std::string& path, const InstanceSummary& summary);

// "S", "M" or "L".
bool ParseInstanceSize(const std::string& text, InstanceSize& size);

// A scratch database holding the target: an instance generated for a size ("S", "M", "L")
// with its planted timetable stored, so that every block is placed, or a copy of the
// database file the target names.
std::unique_ptr<ScratchDatabase> PlantedScratchDatabase(const std::string& target,
                                                        std::uint32_t seed);

} // namespace bench
