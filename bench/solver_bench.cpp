// Figures of the hint's solver over the deals that New game gives after start-up: the deck is
// created in sheet order, the generator is in its start state, and each deal is the game's own
// shuffle and deal through the main window on Qt's offscreen platform, one after the other with no
// shower tick between. The first 1,000 deals are the ones the solver's weights were chosen on; the
// next 1,000 are held out, a measure of deals it was not tuned to. Then the same over positions
// part-way through a game: 20 random legal moves (from a fixed seed) from each of the first 200
// deals. Last, New game's search for a winnable deal (勝てる配りだけ), timed from the press to
// the deal proven, as the game runs it but on this thread. Every position is solved (on this thread
// and the solver's own) with a budget of 5 s, so that the share decided can be read at 0.5, 1, 2
// (the hint's budget) and 5 s; besides the time, the CPU time of the solve, which a busy machine
// disturbs less; each winning line is replayed by an independent referee, and each deal read from
// the window is checked against the deal laid out from the deck's faces. Figures are printed beside
// their goals. It runs in a data folder of its own, so that the deals are the same on every run.
#include "SolverTables.h"

#include "Forms.h"
#include "HintSearchU.h"
#include "NelvoU.h"
#include "SolverU.h"
#include "System.h"
#include "TrumpU.h"
#include "VerdictU.h"
#include "WinnableDealU.h"

#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <limits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

struct TOptions {
  int Deals = 1000;
  int MidGameDeals = 200;
  int WinnableDeals = 200;
  int BudgetMs = 5000;
  bool List = false;  // one line per position
};

TOptions ReadOptions(int argc, char** argv) {
  TOptions options;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--deals") && i + 1 < argc) options.Deals = std::atoi(argv[++i]);
    else if (!std::strcmp(argv[i], "--mid-game-deals") && i + 1 < argc) options.MidGameDeals = std::atoi(argv[++i]);
    else if (!std::strcmp(argv[i], "--winnable-deals") && i + 1 < argc) options.WinnableDeals = std::atoi(argv[++i]);
    else if (!std::strcmp(argv[i], "--budget-ms") && i + 1 < argc) options.BudgetMs = std::atoi(argv[++i]);
    else if (!std::strcmp(argv[i], "--list")) options.List = true;
    else {
      std::fprintf(stderr, "usage: %s [--deals N] [--mid-game-deals N] [--winnable-deals N] [--budget-ms MS] [--list]\n", argv[0]);
      std::exit(2);
    }
  }
  return options;
}

// A field of /proc/self/status in kB ("VmRSS", "VmHWM").
long StatusKb(const char* Field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  const std::string key = std::string(Field) + ":";
  while (std::getline(status, line))
    if (line.rfind(key, 0) == 0) return std::atol(line.c_str() + key.size());
  return -1;
}

TSolverPosition TableOf(TFormNelvo& Form) {
  TSolverPosition position;
  for (int c = 1; c <= 10; ++c)
    for (int p = 1; p <= Form.ColumnCount[c]; ++p) {
      const TCard* card = Form.Trump->Cards[Form.Columns[c][p]];
      position.Columns[c - 1].push_back({static_cast<std::uint8_t>(int(card->Suit)), static_cast<std::uint8_t>(int(card->Rank))});
    }
  return position;
}

std::array<TSolverCard, 52> FacesOf(TFormNelvo& Form) {
  std::array<TSolverCard, 52> faces{};
  for (int k = 0; k < 52; ++k) {
    const TCard* card = Form.Trump->Cards[k];
    faces[k] = {static_cast<std::uint8_t>(int(card->Suit)), static_cast<std::uint8_t>(int(card->Rank))};
  }
  return faces;
}

bool SameTable(const TSolverPosition& L, const TSolverPosition& R) {
  for (int c = 0; c < 10; ++c) {
    if (L.Columns[c].size() != R.Columns[c].size()) return false;
    for (std::size_t i = 0; i < L.Columns[c].size(); ++i)
      if (L.Columns[c][i].Suit != R.Columns[c][i].Suit || L.Columns[c][i].Rank != R.Columns[c][i].Rank) return false;
  }
  return true;
}

// Of no values at all, not a number: a run asked for none has no figure.
double Percentile(std::vector<double> Values, double Share) {
  if (Values.empty()) return std::numeric_limits<double>::quiet_NaN();
  std::sort(Values.begin(), Values.end());
  const std::size_t i = std::min(Values.size() - 1, static_cast<std::size_t>(Share * Values.size()));
  return Values[i];
}

const char* Name(TSolverVerdict V) {
  switch (V) {
    case TSolverVerdict::Win: return "win";
    case TSolverVerdict::NoWin: return "no win";
    case TSolverVerdict::Unknown: return "unknown";
    case TSolverVerdict::Cancelled: return "cancelled";
  }
  return "?";
}

double ProcessCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// The figures over one set of positions.
class TFigures {
public:
  explicit TFigures(int BudgetMs) : FBudgetMs(BudgetMs) {}

  // Solves Position and counts the answer; false when a winning line fails the referee.
  bool Solve(const TSolverPosition& Position, const std::string& Label, bool List) {
    const std::atomic<bool> cancel{false};
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = ProcessCpuMs();
    const TSolverAnswer answer = ::Solve(Position, std::chrono::milliseconds(FBudgetMs), cancel);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    FCpuMs.push_back(ProcessCpuMs() - cpuStart);
    const bool decided = answer.Verdict == TSolverVerdict::Win || answer.Verdict == TSolverVerdict::NoWin;
    FDecidedAfter.push_back(decided ? ms : Never);
    // As the hint sees it, which gives up at its budget.
    FAnswerMs.push_back(std::min(ms, HintBudgetMs));
    FWins += answer.Verdict == TSolverVerdict::Win;
    FNoWins += answer.Verdict == TSolverVerdict::NoWin;
    if (List) std::printf("%s  %-8s %9.2f ms  %zu moves\n", Label.c_str(), Name(answer.Verdict), ms, answer.Moves.size());
    if (answer.Verdict != TSolverVerdict::Win) return true;
    const std::string wrong = SolverTables::RefereeLine(Position, answer.Moves);
    if (!wrong.empty()) std::printf("%s: the winning line fails, %s\n", Label.c_str(), wrong.c_str());
    return wrong.empty();
  }

  void Print(const std::string& Title, const char* DecidedGoal = ">= 99.5 %") const {
    const double n = static_cast<double>(FAnswerMs.size());
    auto share = [&](std::size_t Count) {
      char text[48];
      std::snprintf(text, sizeof text, "%zu (%.1f %%)", Count, 100.0 * Count / n);
      return std::string(text);
    };
    auto decidedWithin = [&](double Ms) {
      return share(std::count_if(FDecidedAfter.begin(), FDecidedAfter.end(), [&](double T) { return T <= Ms; }));
    };
    auto ms = [](double Value) {
      char text[32];
      std::snprintf(text, sizeof text, "%.1f ms", Value);
      return std::string(text);
    };
    const std::vector<std::array<std::string, 3>> rows = {
        {"figure", "goal", "result"},
        {"decided within 0.5 s", "", decidedWithin(500)},
        {"decided within 1 s", "", decidedWithin(1000)},
        {"decided within 2 s", DecidedGoal, decidedWithin(2000)},
        {"decided within 5 s", "", decidedWithin(5000)},
        {"proven winnable", "", share(FWins)},
        {"proven unwinnable", "", share(FNoWins)},
        {"time to the hint's answer, median", "<= 5 ms", ms(Percentile(FAnswerMs, 0.5))},
        {"time to the hint's answer, 95th pct.", "<= 50 ms", ms(Percentile(FAnswerMs, 0.95))},
        {"CPU time of the solve, median", "", ms(Percentile(FCpuMs, 0.5))},
        {"CPU time of the solve, 95th pct.", "", ms(Percentile(FCpuMs, 0.95))},
    };
    std::printf("\n%s, budget %d ms, two threads\n", Title.c_str(), FBudgetMs);
    for (const auto& row : rows) std::printf("%-37s %-10s %s\n", row[0].c_str(), row[1].c_str(), row[2].c_str());
  }

private:
  static constexpr double Never = 1e300;
  static constexpr double HintBudgetMs = 2000;
  int FBudgetMs;
  std::vector<double> FDecidedAfter;  // per position, when it was decided, or Never
  std::vector<double> FAnswerMs;
  std::vector<double> FCpuMs;  // of both threads: on a busy machine, what the solve itself costs
  std::size_t FWins = 0, FNoWins = 0;
};

// The verdict after a move, as the game gives it: the position before the move judged first, as it
// was after the move before (a loss passes on to every position after it; a winning line is kept,
// and a move along it is judged at once), then a random legal move, and the time from the move
// to the verdict back on the main thread, through the verdict's own search and budget. Every win
// is replayed by the referee and every loss confirmed by the exhaustive search; the CPU of the
// process is read for a moment after each verdict of the first few, when nothing should run.
class TVerdictFigures {
public:
  explicit TVerdictFigures(std::mt19937& Random) : FRandom(Random) {}

  // False when a verdict is wrong.
  bool Judge(const TSolverPosition& Before, const std::string& Label) {
    const std::vector<TSolverMove> moves = SolverTables::AllMoves(Before);
    if (moves.empty()) return true;
    THintSearch search;
    double ms = 0;
    const TSolverAnswer before = Ask(search, Before, ms);
    TSolverPosition after = Before;
    SolverTables::RefereeMove(after, moves[FRandom() % moves.size()]);
    TSolverAnswer answer{TSolverVerdict::NoWin, {}};
    ms = 0;
    if (before.Verdict != TSolverVerdict::NoWin) answer = Ask(search, after, ms);
    FMs.push_back(ms);
    FDecided += answer.Verdict == TSolverVerdict::Win || answer.Verdict == TSolverVerdict::NoWin;
    if (FIdleCpu.size() < 20) {
      const double cpu = ProcessCpuMs();
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      FIdleCpu.push_back((ProcessCpuMs() - cpu) / 100 * 100);
    }
    // A loss passed on is checked where it was proven.
    const std::string wrong = before.Verdict == TSolverVerdict::NoWin
                                  ? SolverTables::VerdictFault(Before, before.Verdict, before.Moves)
                                  : SolverTables::VerdictFault(after, answer.Verdict, answer.Moves);
    if (!wrong.empty()) std::printf("%s: a wrong verdict, %s\n", Label.c_str(), wrong.c_str());
    FWrong += !wrong.empty();
    return wrong.empty();
  }

  void Print(const std::string& Title) const {
    const double n = static_cast<double>(FMs.size());
    std::printf("\n%s: the verdict after a random move, budget %d ms\n", Title.c_str(), int(VerdictBudget.count()));
    std::printf("%-37s %-10s %.1f ms\n", "verdict after a move, median", "<= 20 ms", Percentile(FMs, 0.5));
    std::printf("%-37s %-10s %.1f ms\n", "verdict after a move, 95th pct.", "<= 200 ms", Percentile(FMs, 0.95));
    std::printf("%-37s %-10s %zu (%.1f %%)\n", "decided within 2 s", "", FDecided, 100.0 * FDecided / n);
    std::printf("%-37s %-10s %zu\n", "wrong verdicts", "0", FWrong);
    std::printf("%-37s %-10s %.1f %%\n", "CPU once the verdict is shown, most", "0 %",
                FIdleCpu.empty() ? 0.0 : *std::max_element(FIdleCpu.begin(), FIdleCpu.end()));
  }

private:
  // The search's answer for Position as the main thread gets it, and the time that took.
  static TSolverAnswer Ask(THintSearch& Search, const TSolverPosition& Position, double& Ms) {
    bool answered = false;
    TSolverAnswer got;
    const auto start = std::chrono::steady_clock::now();
    Search.Start(Position, VerdictBudget, [&](const TSolverAnswer& Answer) {
      got = Answer;
      answered = true;
    });
    while (!answered) {
      Application->ProcessMessages();
      if (!answered) std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
    Ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    return got;
  }

  std::mt19937& FRandom;
  std::vector<double> FMs;
  std::vector<double> FIdleCpu;  // per cent of one core, over 100 ms after a verdict
  std::size_t FDecided = 0, FWrong = 0;
};

// New game's search for a winnable deal, Count times from where the generator stands: each
// search shuffles and solves until a deal is proven won, as TWinnableDealSearch does; the time of
// each, wall and CPU. False when a deal it took fails the referee.
bool TimeWinnableDeals(TDeckFaces Faces, int Count) {
  // Asked for none, there is nothing to time.
  if (Count == 0) return true;
  std::vector<double> wallMs, cpuMs;
  std::vector<int> tries;
  bool right = true;
  const std::atomic<bool> cancel{false};
  for (int k = 0; k < Count; ++k) {
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = ProcessCpuMs();
    int n = 0;
    for (;;) {
      ++n;
      ShuffleFaces(Faces);
      const TSolverPosition deal = DealOf(Faces);
      const TSolverAnswer answer = ::Solve(deal, WinnableDealBudget, cancel);
      if (answer.Verdict != TSolverVerdict::Win) continue;
      right = right && SolverTables::RefereeLine(deal, answer.Moves).empty();
      break;
    }
    wallMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    cpuMs.push_back(ProcessCpuMs() - cpuStart);
    tries.push_back(n);
  }
  std::printf("\nNew game with 勝てる配りだけ: %d searches for a winnable deal, %d ms for each deal looked at\n",
              Count, static_cast<int>(WinnableDealBudget.count()));
  std::printf("%-37s %-10s %.1f ms\n", "time to a winnable deal, median", "<= 20 ms", Percentile(wallMs, 0.5));
  std::printf("%-37s %-10s %.1f ms\n", "time to a winnable deal, longest", "<= 2000 ms", Percentile(wallMs, 1.0));
  std::printf("%-37s %-10s %.1f / %.1f ms\n", "CPU time, median / longest", "", Percentile(cpuMs, 0.5), Percentile(cpuMs, 1.0));
  std::printf("%-37s %-10s %d\n", "deals looked at, most in one search", "", *std::max_element(tries.begin(), tries.end()));
  return right;
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", NELVO_OFFSCREEN, 0);
  // An empty data folder of its own: a game kept by an earlier run would be what Start deals,
  // leaving the deck in another order, and every deal after it another deal.
  QTemporaryDir dataHome;
  setenv("NELVO_DATA_HOME", dataHome.path().toLocal8Bit().constData(), 1);
  const TOptions options = ReadOptions(argc, argv);
  TApplication application(argc, argv);
  Application->Initialize();
  Application->CreateForm(FormNelvo);
  Application->CreateForm(FormTrump);
  TFormNelvo& form = *FormNelvo;
  // Shown, the window makes the deck in sheet order; Start stops the shower, and no message is
  // handled from here on, so no tick draws from the generator.
  form.Show();
  form.ButtonStartClick(form.ButtonStart);
  RandSeed = 0;

  int failures = 0;
  std::vector<TSolverPosition> deals;
  for (int deal = 1; deal <= 2 * options.Deals; ++deal) {
    form.ButtonNewClick(form.ButtonNew);
    deals.push_back(TableOf(form));
    if (!SameTable(deals.back(), SolverTables::Dealt(FacesOf(form)))) {
      std::printf("deal %d: the table differs from the deal of the deck's faces\n", deal);
      ++failures;
    }
  }
  std::mt19937 random(22);
  std::vector<TSolverPosition> midGame;
  for (int deal = 0; deal < std::min(options.MidGameDeals, options.Deals); ++deal)
    midGame.push_back(SolverTables::RandomPlay(deals[deal], 20, random));

  const long rssBefore = StatusKb("VmRSS");
  TFigures dealFigures(options.BudgetMs), heldOutFigures(options.BudgetMs), midGameFigures(options.BudgetMs);
  for (std::size_t k = 0; k < deals.size(); ++k)
    failures += !(k < deals.size() / 2 ? dealFigures : heldOutFigures)
                     .Solve(deals[k], "deal " + std::to_string(k + 1), options.List);
  for (std::size_t k = 0; k < midGame.size(); ++k)
    failures += !midGameFigures.Solve(midGame[k], "mid-game " + std::to_string(k + 1), options.List);
  const long peakKb = StatusKb("VmHWM") - rssBefore;

  std::mt19937 moves(41);
  TVerdictFigures dealVerdicts(moves), midGameVerdicts(moves);
  for (int k = 0; k < options.Deals; ++k)
    failures += !dealVerdicts.Judge(deals[k], "verdict after a move from deal " + std::to_string(k + 1));
  for (std::size_t k = 0; k < midGame.size(); ++k)
    failures += !midGameVerdicts.Judge(midGame[k], "verdict after a move from mid-game " + std::to_string(k + 1));

  const std::string count = std::to_string(options.Deals);
  dealFigures.Print("Solver: the first " + count + " deals of New game after start-up", ">= 99.8 %");
  heldOutFigures.Print("Solver: the next " + count + " deals, held out (nothing was chosen on them)", ">= 99.7 %");
  midGameFigures.Print("Solver: 20 random moves into each of the first " + std::to_string(midGame.size()) + " deals");
  dealVerdicts.Print("Verdict: the first " + count + " deals of New game");
  midGameVerdicts.Print("Verdict: 20 random moves into each of the first " + std::to_string(midGame.size()) + " deals");
  std::printf("\n%-37s %-10s %.1f MB\n", "peak memory of the solver", "<= 100 MB", peakKb / 1024.0);
  std::printf("(peak memory: the growth of the process's peak resident size over its size before the first solve)\n");
  failures += !TimeWinnableDeals(FacesOf(form), options.WinnableDeals);

  delete FormNelvo;
  FormNelvo = nullptr;
  delete FormTrump;
  FormTrump = nullptr;
  return failures ? 1 : 0;
}
