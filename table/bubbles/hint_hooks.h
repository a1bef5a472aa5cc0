#pragma once

// Fills the seats' hint-bubble hooks (SeatHooks::createHint, appendHint) with MessageQueue
// bubbles: hidden at first, at the given position on the table, z-order 128. The table screen
// calls it when it is made; SeatHooks::reset puts the tracing defaults back.
void installHintBubbles();
