// Which jobs are timed, and what each is compared with.
// Google Benchmark's own options apply, for instance --benchmark_filter=AVX10|memcpy|OpenCV.
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <string>
#include <tuple>
#include <vector>

#include "comparisons.h"
#include "jobs.h"

namespace dorvex::bench {
namespace {

using enum address_mode;

// Columns of the closing table name the image size only when it differs from this.
constexpr int usual_side = 512;
constexpr const char* memcpy_time = "time of `memcpy`";
constexpr const char* opencv_speed = "speed of OpenCV";

// The coordinates are not normalized, so the mappings below count in texels.
constexpr sampler linear(address_mode address) { return {address, false, filter_mode::linear}; }

// Texel centres lie at halves, so pixel (x, y) falls exactly on texel (x, y).
constexpr mapping identity{{0.5f, 0.5f}, {1, 0}, {0, 1}};
constexpr mapping shift{{0.75f, 0.75f}, {1, 0}, {0, 1}};
// The origin is 0.7 * 0.5, so pixel x is sampled at 0.7 * (x + 0.5).
constexpr mapping zoom{{0.35f, 0.35f}, {0.7f, 0}, {0, 0.7f}};

// About the centre of an image with that side.
mapping centred(int side, float4 across, float4 down) {
  const float half = static_cast<float>(side) / 2;
  // Goes back from the centre to the first pixel. With side 512, across (1, 1) and down (-0.3,
  // 0.3), the origin is 256 - 255.5 * (0.7, 1.3) = (77.15, -76.15), so some samples fall outside
  // the image.
  return {float4{half, half} + (across + down) * (0.5f - half), across, down};
}

mapping turn(int side) {
  // The factor 0.7 keeps the turned square inside the image: its corners lie 255.5 * (0.606 +
  // 0.35), about 244 texels, from the centre along an axis, where 256 are available.
  const float cosine = 0.7f * std::cos(std::numbers::pi_v<float> / 6);
  const float sine = 0.7f * std::sin(std::numbers::pi_v<float> / 6);
  return centred(side, float4{cosine, sine}, float4{-sine, cosine});
}

// The same points, by a step that is not whole and so takes no fast path.
mapping without_fast_path(mapping by) {
  by.across[1] = by.across[1] == 0 ? 1e-20f : std::nextafter(by.across[1], 0.0f);
  return by;
}

// Adds the jobs of one build on one image.
struct suite {
  comparisons& all;
  workbench& bench;
  const host::plugin& plugin;
  host::instruction_set set;

  // This and the next member are computed from `bench` and `set`, so they must be declared after
  // them.
  const int side = bench.side();
  // The kernels must be compiled to match the tables they call, so all sets but AVX10 share the
  // build without AVX.
  const kernels& kernel = set == host::instruction_set::AVX10 ? avx_kernels : sse_kernels;

  // A comparison that also has a place in the closing table.
  void tabulate(const std::string& title, const std::string& unit, layout table,
                const std::string& name, const std::string& against) {
    const std::string square = std::to_string(side) + " x " + std::to_string(side);
    const std::string column =
        "`" + host::name_of(set) + "`" + (side == usual_side ? "" : ", " + square);
    // The bar inside the row's name splits it into the table's first two columns, the job and its
    // unit.
    all.compare(name, against, {{title + " | " + unit, column, table}});
  }

  // The name leaves out the instruction set, so all sets share one timing of `memcpy` or OpenCV on
  // an image of this side.
  std::string reference(const std::string& name, const job& work) {
    return all.add(std::to_string(side) + " " + name, side, work);
  }

  // Set, side and layout go into the name, because `add` would take an equal name for the same
  // job.
  std::string ours(const std::string& name, layout table, const job& work, int threads = 1) {
    const std::string prefix = host::name_of(set) + " " + std::to_string(side) + " ";
    return all.add(prefix + name + (table == layout::row ? ", rows" : ", planes"), side, work,
                   threads);
  }

  std::string opencv(const std::string& name, address_mode address, mapping by) {
    return reference("OpenCV " + name, bench.warp_affine(address, by));
  }

  std::string line_reads(const std::string& name, layout table, sampler with, mapping by,
                         bool has_fast_path = true) {
    std::string fast = ours(name, table, bench.line_reads(plugin, table, with, by));
    // The comparison with the general path gets a printed line but no place in the table.
    if (has_fast_path) {
      all.compare(fast, ours(name + " by the general path", table,
                             bench.line_reads(plugin, table, with, without_fast_path(by))));
    }
    return fast;
  }

  void add_lines(layout table) {
    // The name has to end in "memcpy", by which `as_time` decides to print a time and not a speed.
    const std::string memcpy = reference("memcpy", bench.memcpy_rows());
    tabulate("copy: nearest, step (1, 0)", memcpy_time, table,
             line_reads("copy", table, {clamp}, identity), memcpy);
    tabulate("row write", memcpy_time, table,
             ours("row write", table, bench.row_writes(plugin, table)), memcpy);

    const std::tuple<std::string, std::string, mapping> jobs[] = {
        {"shift", "shift by a quarter texel (row walk)", shift},
        {"zoom", "zoom, step 0.7 (fixed row)", zoom},
        {"diagonal", "step (1, 1) (diagonal walk)",
         centred(side, float4{1, 1}, float4{-0.3f, 0.3f})},
        {"turn", "turn by 30 degrees (general path)", turn(side)}};
    for (const auto& [job_name, title, by] : jobs) {
      // Both address modes share a title and so a place in the table, which shows the lower ratio.
      // Each still has its own printed line.
      for (const address_mode address : {clamp_edge, clamp}) {
        const std::string name = job_name + (address == clamp ? " border" : " edge");
        tabulate(title, opencv_speed, table,
                 line_reads(name, table, linear(address), by, job_name != "turn"),
                 opencv(name, address, by));
      }
    }
  }

  void add_kernels(layout table) {
    const sampler with = linear(clamp_edge);
    // Picks the slot from the family that matches the layout, so that the kernel stores its result
    // in the order in which the slot returns it.
    const auto reads = [&](const std::string& name, auto* calls, auto in_row, auto in_transposed,
                           mapping by, bool as_volume = false) {
      const auto read = (table == layout::row ? in_row : in_transposed)[with];
      return ours(name, table, bench.kernel_reads(calls, plugin, read, table, by, as_volume));
    };
    // One pixel at a time has no planes, so the layout is fixed. Asked for again in the pass for
    // planes, the job is found under its name and not added twice.
    const auto one_lane = [&](const std::string& name, auto from, mapping by, bool as_volume) {
      return ours(
          name, layout::row,
          bench.kernel_reads(kernel.one_lane, plugin, from[with], layout::row, by, as_volume));
    };

    const mapping flat = turn(side);
    // The same name as in `add_lines`, so this is the timing made there.
    const std::string against = opencv("turn edge", clamp_edge, flat);
    tabulate("the turn by `read8_2d_ff`", opencv_speed, table,
             reads("turn by read8_2d_ff", kernel.eight_lanes, row::read8_2d_ff,
                   transposed::read8_2d_ff, flat),
             against);
    tabulate("the turn by `read4_2d_ff`", opencv_speed, table,
             reads("turn by read4_2d_ff", kernel.four_lanes, row::read4_2d_ff,
                   transposed::read4_2d_ff, flat),
             against);
    // The job is the same for both layouts, so a second pass would only repeat its figure in the
    // cell.
    if (table == layout::row) {
      tabulate("the turn by `read_2d_ff`", opencv_speed, table,
               one_lane("turn by read_2d_ff", transposed::read_2d_ff, flat, false), against);
    }

    // Keeps the walk inside the 8 slices: with side 512, the last pixel has z = 0.6 + 1022 * 3 /
    // 512, about 6.59. Its y is about 56.8 of 64 rows.
    const float slope = 3.0f / static_cast<float>(side);
    const mapping slanted{{0.6f, 0.6f, 0.6f}, {0.7f, 0.05f, slope}, {0.2f, 0.06f, slope}};
    tabulate("trilinear `read4_3d_ff`", "speed of four `read_3d_ff`", table,
             reads("trilinear by read4_3d_ff", kernel.four_lanes_3d, row::read4_3d_ff,
                   transposed::read4_3d_ff, slanted, true),
             one_lane("trilinear by read_3d_ff", transposed::read_3d_ff, slanted, true));
  }

  // The same points in the opposite order are neither a run nor pairs.
  void add_fetch_paths(layout table) {
    const auto compare = [&](const std::string& name, sampler with, int step) {
      const auto reads = table == layout::row ? row::read4_2d_ff : transposed::read4_2d_ff;
      const auto from = [&](int column, int by) {
        // The last value narrows the result, so that wider steps stay in the image. With side 512
        // and step 2, 256 pixels run from 0.75 to 510.75.
        const mapping points{
            {static_cast<float>(column) + 0.75f, 0.75f}, {static_cast<float>(by), 0}, {0, 1}, step};
        return bench.kernel_reads(kernel.four_lanes, plugin, reads[with], table, points);
      };
      // The reversed job starts at column `side - step`, here 510, and walks back to 0.75, over
      // the same points.
      all.compare(ours(name, table, from(0, step)),
                  ours(name + " reversed into a gather", table, from(side - step, -step)));
    };
    compare("nearest run", {clamp_edge}, 1);
    compare("bilinear run", linear(clamp_edge), 1);
    compare("bilinear pairs", linear(clamp_edge), 2);
  }

  void add_threads() {
    const job work = bench.line_reads(plugin, layout::row, linear(clamp_edge), turn(side));
    // `add_lines` has already added the job for one thread under this name, so it serves as the
    // reference. The eight threads write separate rows of one result, 64 each with side 512.
    tabulate("the turn on 8 threads", "speed of one thread", layout::row,
             ours("turn edge on 8 threads", layout::row, work, 8),
             ours("turn edge", layout::row, work));
  }
};

}  // namespace
}  // namespace dorvex::bench

int main(int argc, char** argv) {
  using namespace dorvex;
  using namespace dorvex::bench;
  // Removes the options it knows from `argv`, so whatever is left afterwards is a mistake.
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
  // The jobs compared with OpenCV run on one thread, so OpenCV must too.
  cv::setNumThreads(1);

  comparisons all;
  // The registered jobs point to these two, which therefore have to live until `measure` returns.
  workbench small(usual_side);
  workbench large(2048);
  // Keeps the libraries loaded while the jobs hold functions from them. Growing the vector may
  // move earlier plugins, but their suites are finished by then, and the jobs hold function
  // pointers or their own copy of a plugin.
  std::vector<host::plugin> plugins;
  for (workbench* bench : {&small, &large}) {
    for (const host::instruction_set set : host::instruction_sets) {
      if (!host::processor_runs(set)) continue;
      // The large image is timed with the best set only, which limits the length of a run.
      if (bench == &large && set != host::best_instruction_set()) continue;
      const host::plugin& plugin = plugins.emplace_back(DORVEX_LIBRARY_PATH, set);
      suite jobs{all, *bench, plugin, set};
      for (const layout table : {layout::row, layout::transposed}) {
        jobs.add_lines(table);
        jobs.add_kernels(table);
        jobs.add_fetch_paths(table);
      }
      jobs.add_threads();
    }
  }
  all.measure();
  all.print();
}
