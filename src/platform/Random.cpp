#include "Random.h"

#include <chrono>

namespace {

uint32_t state = 0;

uint32_t NextState() {
    state = state * 1664525u + 1013904223u;
    return state;
}

}  // namespace

void Randomize() {
    const auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
    const auto value = static_cast<uint64_t>(ticks);
    state = static_cast<uint32_t>(value ^ (value >> 32));
}

void SetRandomSeed(uint32_t seed) {
    state = seed;
}

uint32_t RandomSeed() {
    return state;
}

int RandomInt(int range) {
    if (range <= 0) return 0;
    // The high bits of the state are the better ones: scale them into the range.
    const uint64_t scaled = static_cast<uint64_t>(NextState()) * static_cast<uint32_t>(range);
    return static_cast<int>(scaled >> 32);
}
