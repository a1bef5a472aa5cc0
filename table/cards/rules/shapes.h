#pragma once

#include <vector>

// The shapes a play can take, over rank keys sorted ascending. A key is rank × 10 + suit digit,
// so keys of one rank differ only in their last digit. Every test is false for an empty list.
namespace rules {

inline int rankOf(int key) {
  return key / 10;
}

// Every key of the slice [start, start + count) has the rank of its first key; a slice reaching
// outside the list is false.
bool isPair(const std::vector<int>& keys, int start, int count);
bool isPair(const std::vector<int>& keys);
// Each rank is the previous rank + 1 (a repeated rank breaks it).
bool isConsecutive(const std::vector<int>& keys);
// Exactly four keys of one rank.
bool isFoursome(const std::vector<int>& keys);
// Exactly six keys: three pairs of consecutive ranks.
bool isTripleSuccessive(const std::vector<int>& keys);
// Exactly eight keys: four pairs of consecutive ranks.
bool isFourSuccessive(const std::vector<int>& keys);

// Ascending insertion sort of count keys from start; the part of the slice outside the list is
// left out.
void insertionSort(std::vector<int>& keys, int start, int count);

}  // namespace rules
