/*
 * Draws uniform random integers from one generator seeded at first use.
 */
#include "table/common/table_random.h"

#include <random>

int tableRandom(int bound) {
  if (bound < 1) return 0;
  static std::minstd_rand generator{std::random_device{}()};
  return std::uniform_int_distribution<int>(0, bound - 1)(generator);
}
