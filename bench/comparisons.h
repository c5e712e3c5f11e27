// Times jobs, and prints each beside its reference as a ratio within this one run.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "jobs.h"

namespace dorvex::bench {

// A place in the closing table. Of several comparisons in one place, it shows the lowest.
struct place {
  std::string row, column;
  layout table;
};

class comparisons : private benchmark::BenchmarkReporter {
public:
  // Returns the name, for a comparison to refer to.
  std::string add(const std::string& name, int rows, const job& work, int threads = 1);
  void compare(const std::string& name, const std::string& reference,
               const std::optional<place>& shown_at = {});

  // Keeps the best time of each job's rounds, which is the one least disturbed.
  void measure();
  // A line for each comparison, and then the table.
  void print() const;

private:
  struct comparison {
    std::string name, reference;
    std::optional<place> shown_at;

    [[nodiscard]] bool as_time() const { return reference.ends_with("memcpy"); }
  };

  bool ReportContext(const Context&) override { return true; }
  void ReportRuns(const std::vector<Run>& runs) override;

  [[nodiscard]] double ratio(const comparison& of) const;
  void print_table() const;

  std::map<std::string, double> best_;
  std::vector<comparison> comparisons_;
  int reports_ = 0;
};

}  // namespace dorvex::bench
