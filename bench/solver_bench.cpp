// Figures of the hint's solver over the deals that New game gives after start-up: the deck is
// created in sheet order, the generator is in its start state, and each deal is the game's own
// shuffle and deal through the main window on Qt's offscreen platform, one after the other with
// no shower tick between. Every deal is solved on this thread with a budget of 2 s; each winning
// line is replayed by an independent referee, and each deal read from the window is checked
// against the deal laid out from the deck's faces. Figures are printed beside their goals.
#include "SolverTables.h"

#include "Forms.h"
#include "NelvoU.h"
#include "SolverU.h"
#include "System.h"
#include "TrumpU.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct TOptions {
  int Deals = 1000;
  int BudgetMs = 2000;
  bool List = false;  // one line per deal
};

TOptions ReadOptions(int argc, char** argv) {
  TOptions options;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--deals") && i + 1 < argc) options.Deals = std::atoi(argv[++i]);
    else if (!std::strcmp(argv[i], "--budget-ms") && i + 1 < argc) options.BudgetMs = std::atoi(argv[++i]);
    else if (!std::strcmp(argv[i], "--list")) options.List = true;
    else {
      std::fprintf(stderr, "usage: %s [--deals N] [--budget-ms MS] [--list]\n", argv[0]);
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

double Percentile(std::vector<double> Values, double Share) {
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

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  const TOptions options = ReadOptions(argc, argv);
  TApplication application(argc, argv);
  Application->Initialize();
  Application->CreateForm(FormNelvo);
  Application->CreateForm(FormTrump);
  TFormNelvo& form = *FormNelvo;
  // Creates the deck in sheet order, as the first tick does, and stops the shower; no message is
  // handled from here on, so no tick draws from the generator.
  form.ButtonStartClick(form.ButtonStart);
  RandSeed = 0;

  const std::atomic<bool> cancel{false};
  const long rssBefore = StatusKb("VmRSS");
  std::vector<double> millis;
  int wins = 0, noWins = 0, decidedInTime = 0, failures = 0;
  for (int deal = 1; deal <= options.Deals; ++deal) {
    form.ButtonNewClick(form.ButtonNew);
    const TSolverPosition table = TableOf(form);
    if (!SameTable(table, SolverTables::Dealt(FacesOf(form)))) {
      std::printf("deal %d: the table differs from the deal of the deck's faces\n", deal);
      ++failures;
    }
    const auto start = std::chrono::steady_clock::now();
    const TSolverAnswer answer = Solve(table, std::chrono::milliseconds(options.BudgetMs), cancel);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    millis.push_back(ms);
    const bool decided = answer.Verdict == TSolverVerdict::Win || answer.Verdict == TSolverVerdict::NoWin;
    if (decided && ms <= options.BudgetMs) ++decidedInTime;
    if (answer.Verdict == TSolverVerdict::Win) {
      ++wins;
      const std::string wrong = SolverTables::RefereeLine(table, answer.Moves);
      if (!wrong.empty()) {
        std::printf("deal %d: the winning line fails, %s\n", deal, wrong.c_str());
        ++failures;
      }
    }
    if (answer.Verdict == TSolverVerdict::NoWin) ++noWins;
    if (options.List)
      std::printf("deal %4d  %-8s %9.2f ms  %zu moves\n", deal, Name(answer.Verdict), ms, answer.Moves.size());
  }
  const long peakKb = StatusKb("VmHWM") - rssBefore;

  const double n = options.Deals;
  auto share = [&](int Count) { return std::to_string(Count) + " (" + std::to_string(100.0 * Count / n).substr(0, 5) + " %)"; };
  char median[32], p95[32], memory[32];
  std::snprintf(median, sizeof median, "%.1f ms", Percentile(millis, 0.5));
  std::snprintf(p95, sizeof p95, "%.1f ms", Percentile(millis, 0.95));
  std::snprintf(memory, sizeof memory, "%.1f MB", peakKb / 1024.0);
  const std::vector<std::array<std::string, 3>> rows = {
      {"figure", "goal", "result"},
      {"decided within 2 s", ">= 99 %", share(decidedInTime)},
      {"proven winnable", "", share(wins)},
      {"proven unwinnable", "", share(noWins)},
      {"time to the answer, median", "<= 50 ms", median},
      {"time to the answer, 95th percentile", "", p95},
      {"peak memory of the solver", "<= 100 MB", memory},
  };
  std::printf("\nSolver: the first %d deals of New game after start-up, budget %d ms, one core\n", options.Deals,
              options.BudgetMs);
  for (const auto& row : rows) std::printf("%-37s %-10s %s\n", row[0].c_str(), row[1].c_str(), row[2].c_str());
  std::printf("(peak memory: the growth of the process's peak resident size over its size before the first solve)\n");

  delete FormNelvo;
  FormNelvo = nullptr;
  delete FormTrump;
  FormTrump = nullptr;
  return failures ? 1 : 0;
}
