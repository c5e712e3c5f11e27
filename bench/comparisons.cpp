/*
 * Registers jobs with Google Benchmark, runs them in rounds, and turns the lowest time of each
 * into ratios when printing. The object is also the reporter, so results come back through
 * `ReportRuns` into `best_`. A name starts there as NaN and stays so if its benchmark is filtered
 * out, which makes printing skip it. `compare` stores only names, and both must have been added by
 * the time of `print`, since the lookup throws for an unknown one.
 */
#include "comparisons.h"

#include <algorithm>
#include <barrier>
#include <cmath>
#include <cstdio>
#include <memory>

namespace dorvex::bench {
namespace {

// A round runs the whole set once, so a slow spell of the machine spoils one of a job's nine
// times, not all of them.
constexpr int rounds = 9;

void add_once(std::vector<std::string>& list, const std::string& item) {
  if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

}  // namespace

std::string comparisons::add(const std::string& name, int rows, const job& work, int threads) {
  // A name already added keeps its first job, and `work` is dropped. Callers rely on this to share
  // a reference, so a name has to tell different jobs apart.
  if (!best_.emplace(name, NAN).second) return name;
  // No thread starts on the next result before this one is whole.
  const auto result_is_whole = std::make_shared<std::barrier<>>(threads);
  const auto run = [=](benchmark::State& state) {
    // `rows` must be a multiple of `threads`, as the division drops the rest. With 512 rows and 8
    // threads, thread 3 produces rows 192 up to 256.
    const int share = rows / threads;
    for ([[maybe_unused]] const auto iteration : state) {
      work(state.thread_index() * share, (state.thread_index() + 1) * share);
      if (threads > 1) result_is_whole->arrive_and_wait();
    }
  };
  benchmark::RegisterBenchmark(name.c_str(), run)->Threads(threads)->UseRealTime()->MinTime(0.02);
  return name;
}

void comparisons::compare(const std::string& name, const std::string& reference,
                          const std::optional<place>& shown_at) {
  comparisons_.push_back({name, reference, shown_at});
}

void comparisons::measure() {
  for (int round = 1; round <= rounds; ++round) {
    std::fprintf(stderr, "Round %d of %d ", round, rounds);
    const bool found_jobs = benchmark::RunSpecifiedBenchmarks(this) > 0;
    std::fputs("\n", stderr);
    if (!found_jobs) return;
  }
}

void comparisons::ReportRuns(const std::vector<Run>& runs) {
  if (++reports_ % 4 == 0) std::fputs(".", stderr);
  for (const Run& run : runs) {
    if (run.run_type != Run::RT_Iteration) continue;
    // Each thread counts its share of a result as an iteration.
    double& best = best_.at(run.run_name.function_name);
    // `fmin` ignores a NaN, so the first time replaces the initial one. With 8 threads, 100
    // results count as 800 iterations, hence the factor.
    best = std::fmin(best, run.GetAdjustedRealTime() * static_cast<double>(run.threads));
  }
}

// NaN if one of the two was filtered out.
double comparisons::ratio(const comparison& of) const {
  const double time = best_.at(of.name) / best_.at(of.reference);
  // 2 ms against a reference of 4 ms gives 0.5 as time and 2 as speed.
  return of.as_time() ? time : 1 / time;
}

void comparisons::print() const {
  for (const comparison& each : comparisons_) {
    if (std::isnan(ratio(each))) continue;
    std::printf("%-52s %6.2f x the %s of %s\n", each.name.c_str(), ratio(each),
                each.as_time() ? "time" : "speed", each.reference.c_str());
  }
  print_table();
}

void comparisons::print_table() const {
  std::vector<std::string> rows, columns;
  std::map<std::pair<std::string, std::string>, std::map<layout, double>> cells;
  for (const comparison& each : comparisons_) {
    if (!each.shown_at || std::isnan(ratio(each))) continue;
    const auto& [row, column, table] = *each.shown_at;
    add_once(rows, row);
    add_once(columns, column);
    // `emplace` leaves an existing value alone, so infinity is only the start for a new place.
    double& lowest = cells[{row, column}].emplace(table, INFINITY).first->second;
    lowest = std::min(lowest, ratio(each));
  }

  std::printf("\n| job | times the |");
  for (const std::string& column : columns) std::printf(" %s |", column.c_str());
  std::printf("\n|---|---|");
  for (std::size_t index = 0; index < columns.size(); ++index) std::printf("---|");
  for (const std::string& row : rows) {
    std::printf("\n| %s |", row.c_str());
    for (const std::string& column : columns) {
      // A pair without results gets an empty cell here, which keeps the columns aligned.
      for (const auto& [table, value] : cells[{row, column}]) {
        std::printf(table == layout::row ? " %.2f" : " / %.2f", value);
      }
      std::printf(" |");
    }
  }
  std::printf("\n");
}

}  // namespace dorvex::bench
