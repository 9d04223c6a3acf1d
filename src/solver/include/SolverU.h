// The hint's solver: searches the moves of a position for a way to clear the table. Plain C++,
// safe to run on a worker thread. A position as the solver sees it, and the answer it gives.
#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <vector>

struct TSolverCard {
  std::uint8_t Suit;  // 0 clubs, 1 diamonds, 2 hearts, 3 spades
  std::uint8_t Rank;  // 1 Ace .. 13 King
  friend bool operator==(const TSolverCard&, const TSolverCard&) = default;
};

// Columns[0] is column 1; within a column, element 0 is position 1 (the topmost card on the
// screen) and back() the last, fully visible card. Cleared suits are simply absent.
struct TSolverPosition {
  std::array<std::vector<TSolverCard>, 10> Columns;
  friend bool operator==(const TSolverPosition&, const TSolverPosition&) = default;
};

// Move the run that starts at Position (1-based) of column From onto column To (columns 1..10).
// Always a move the player could make by dragging: the cards from Position to the end form a run
// (one suit, each one rank lower than the card above it), To != From, and column To is empty or
// its last card is one rank higher than the run's first card.
struct TSolverMove {
  int From = 0;
  int Position = 0;
  int To = 0;
};

// The position after the move, as the table plays it: the run goes onto column To, and a column
// that then ends in King down to Ace of one suit loses those thirteen cards.
TSolverPosition AfterMove(const TSolverPosition& Position, const TSolverMove& Move);

enum class TSolverVerdict {
  Win,        // Moves holds a winning line from the position, Moves[0] being the hint
  NoWin,      // proven: no sequence of moves wins from the position
  Unknown,    // the time budget ran out first
  Cancelled,  // Cancel became true
};

struct TSolverAnswer {
  TSolverVerdict Verdict = TSolverVerdict::Unknown;
  std::vector<TSolverMove> Moves;  // non-empty only for Win (empty position: Win with no move)
};

// Searches for a win from Start, on the calling thread and one more of its own, which has ended
// when it returns. Thread-safe for distinct calls (no shared mutable state), so it can run on a
// worker thread; it checks Cancel often (at least every millisecond or so). Throws
// std::invalid_argument for a position with a card that does not exist or a card twice.
TSolverAnswer Solve(const TSolverPosition& Start, std::chrono::milliseconds Budget,
                    const std::atomic<bool>& Cancel);

// Searches for a win from Start on the calling thread alone, expanding at most Positions
// positions and never looking at the clock, so that its verdict is the same on every machine
// whatever its speed: Win, NoWin, or Unknown once the positions run out.
TSolverAnswer SolveWithinPositions(const TSolverPosition& Start, std::size_t Positions);
