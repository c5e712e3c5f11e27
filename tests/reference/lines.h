// The line reads in plain scalar code: one group at a time, with every test spelled out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "reference/sampling.h"

namespace dorvex::reference {

struct line {
  float4 origin{}, step{};
  std::int32_t start = 0;
  std::size_t count = 0;
};

struct line_result {
  std::vector<colour> pixels;
  std::string path;
  // One letter for each group: 0 border colour, b broadcast, 4 four-lane read, g sampled by the
  // general path, r read from the rows in a run.
  std::string groups;
};

line_result read_line(const reader& from, layout table, const line& points);

// Every group through the four-lane read, whatever the sampler.
std::vector<colour> sample_each_point(const reader& from, const line& points);

}  // namespace dorvex::reference
