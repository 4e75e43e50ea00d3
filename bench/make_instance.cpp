// Writes one generated planning database: make_instance <file> <seed> <S|M|L>
#include "instance_generator.h"

#include <cstdio>
#include <exception>
#include <string>

int main(int argc, char** argv) {
    bench::InstanceSize size{};
    // The count is tested first, so argv[3] is read only when it exists.
    if (argc != 4 || !bench::ParseInstanceSize(argv[3], size)) {
        std::fprintf(stderr, "usage: %s <file> <seed> <S|M|L>\n", argv[0]);
        return 2;
    }
    try {
        // std::stoul throws when the text does not start with a number. The conversion therefore
        // sits inside the try: a seed such as "abc" ends in the catch with exit code 1, not in the
        // usage text with 2.
        const auto seed = static_cast<std::uint32_t>(std::stoul(argv[2]));
        const bench::InstanceSummary s = bench::GenerateInstance(argv[1], seed, size);
        std::printf("weeks %d classes %d teachers %d lessons %d rows %d blocks %d hours %d "
                    "pairs %d/%d/%d hour-constraints %d\n",
                    s.weeks, s.classes, s.teachers, s.lessons, s.sodRows, s.blocks, s.hours,
                    s.pairs[1], s.pairs[2], s.pairs[3], s.hourConstraints);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
