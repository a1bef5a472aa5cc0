#pragma once

// A random integer in [0, bound) for the table's looks (bursts, arena avatars); 0 for a bound
// below 1.
int tableRandom(int bound);
