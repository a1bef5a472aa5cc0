/*
 * Tests which shape a list of rank keys forms, comparing ranks and ignoring the last digit. The
 * tests look only at neighbours or fixed positions, so callers have to sort first, for which
 * insertionSort is provided. Larger shapes build on isPair or on the shared run-of-pairs check.
 */
#include "table/cards/rules/shapes.h"

#include <algorithm>

namespace rules {

namespace {

// Pairs of equal rank at (0,1), (2,3), ..., each pair one rank above the one before.
bool isSuccessivePairs(const std::vector<int>& keys, size_t pairs) {
  if (keys.size() != pairs * 2) return false;
  int first = rankOf(keys[0]);
  for (size_t p = 0; p < pairs; ++p) {
    int rank = rankOf(keys[p * 2]);
    // For 31, 32, 41, 43, 51, 54 the ranks are 3, 3, 4, 4, 5, 5, which makes three pairs; a gap or
    // a third equal rank fails here.
    if (rank != first + static_cast<int>(p) || rankOf(keys[p * 2 + 1]) != rank) return false;
  }
  return true;
}

}  // namespace

bool isPair(const std::vector<int>& keys, int start, int count) {
  // The start is checked against the size before the unsigned subtraction, which would otherwise
  // wrap around.
  if (start < 0 || count <= 0 || static_cast<size_t>(start) >= keys.size() ||
      static_cast<size_t>(count) > keys.size() - start) {
    return false;
  }
  int rank = rankOf(keys[start]);
  for (int i = start + 1; i < start + count; ++i) {
    if (rankOf(keys[i]) != rank) return false;
  }
  return true;
}

bool isPair(const std::vector<int>& keys) {
  return isPair(keys, 0, static_cast<int>(keys.size()));
}

bool isConsecutive(const std::vector<int>& keys) {
  if (keys.empty()) return false;
  // A single key skips the loop and counts as consecutive, so callers set their own minimum
  // length.
  for (size_t i = 1; i < keys.size(); ++i) {
    if (rankOf(keys[i]) != rankOf(keys[i - 1]) + 1) return false;
  }
  return true;
}

bool isFoursome(const std::vector<int>& keys) {
  return keys.size() == 4 && isPair(keys);
}

bool isTripleSuccessive(const std::vector<int>& keys) {
  return isSuccessivePairs(keys, 3);
}

bool isFourSuccessive(const std::vector<int>& keys) {
  return isSuccessivePairs(keys, 4);
}

void insertionSort(std::vector<int>& keys, int start, int count) {
  long long size = static_cast<long long>(keys.size());
  long long begin = std::max<long long>(start, 0);
  long long end = std::min<long long>(size, static_cast<long long>(start) + count);
  for (long long i = begin + 1; i < end; ++i) {
    int key = keys[i];
    long long j = i;
    // Stopping at begin leaves keys before the slice untouched.
    for (; j > begin && keys[j - 1] > key; --j) keys[j] = keys[j - 1];
    keys[j] = key;
  }
}

}  // namespace rules
