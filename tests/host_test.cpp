// The host's choice of tables, and what it says to bad input.
#include <cstdlib>
#include <functional>

#include "support/harness.h"

namespace dorvex::test {
namespace {

// The message of the exception that `action` throws.
std::string error_from(const std::function<void()>& action) {
  try {
    action();
  } catch (const std::exception& error) {
    return error.what();
  }
  // A missing exception fails the test here without ending it, and the empty message goes on to
  // the caller's check.
  ADD_FAILURE() << "no error";
  return {};
}

void expect_error(const std::string& words, const std::function<void()>& action) {
  EXPECT_PRED_FORMAT2(testing::IsSubstring, words, error_from(action));
}

TEST(Host, PicksTheBestTablesAndRefusesBetterOnes) {
  const char* best = std::getenv("DORVEX_EXPECTED_TABLES");
  if (best == nullptr) GTEST_SKIP() << "this needs an emulated processor whose tables are known";
  EXPECT_EQ(host::name_of(host::best_instruction_set()), best);
  // The loop relies on the sets being listed from best to worst: those before the processor's best
  // must be refused, and the best ends it.
  for (const host::instruction_set set : host::instruction_sets) {
    if (host::name_of(set) == best) break;
    expect_error("cannot run the " + host::name_of(set),
                 [=] { const host::plugin plugin(DORVEX_LIBRARY_PATH, set); });
  }
}

TEST(Host, ReportsALibraryThatItCannotLoad) {
  // The loader searches its folders for a bare name, but takes a path with a slash as it stands.
  // The maths library does load, but it lacks the table.
  const struct {
    std::string path, words;
    bool searched;  // Whether the message says that the system's folders were searched.
  } cases[] = {
      {"", "the path of the library is empty", false},
      {"./nowhere.so", "cannot load ./nowhere.so: ", false},
      {"nowhere.so", "cannot load nowhere.so: ", true},
      {"libm.so.6", "libm.so.6 has no table __FunctionTable_", false},
  };
  for (const auto& bad : cases) {
    const std::string message = error_from([&] { const host::plugin plugin(bad.path); });
    EXPECT_PRED_FORMAT2(testing::IsSubstring, bad.words, message);
    // Comparing the two flags also catches the sentence where it does not belong.
    EXPECT_EQ(message.find("searched for in the system's library folders") != std::string::npos,
              bad.searched)
        << message;
  }
}

TEST(Host, ReportsAMissingSlot) {
  expect_error("no slot 1027", [] {
    // The lookup itself must throw, as the slot is never called.
    host::plugin{DORVEX_LIBRARY_PATH}[slot<untyped_function>{layout::row, 1027}];
  });
}

TEST(Host, ReportsABadImage) {
  alignas(16) static char pixels[32];
  // A row of 4 pixels takes 64 bytes and a slice of 2 rows 128. So 72 and 136 are not multiples of
  // 16, while 48 and 112 are but fall short. 2^24 + 1 is the first whole number that a float
  // cannot hold.
  const struct {
    std::string words;
    void* pixels;
    host::image_size size;
    std::int64_t row_pitch, slice_pitch;
  } cases[] = {
      {"empty", pixels, {4, 0}, 64, 0},
      {"empty", pixels, {-1}, 64, 0},
      {"no exact size", pixels, {(1 << 24) + 1}, 0, 0},
      {"no pixels", nullptr, {4}, 64, 0},
      {"not 16-byte aligned", pixels + 8, {4}, 64, 0},
      {"row pitch 72 is not a multiple", pixels, {4, 2}, 72, 0},
      {"row pitch 48 is less than 64", pixels, {4, 2}, 48, 0},
      {"row pitch 4294967296 is not below", pixels, {4, 2}, 1LL << 32, 0},
      {"slice pitch 136 is not a multiple", pixels, {4, 2, 2}, 64, 136},
      {"slice pitch 112 is less than 128", pixels, {4, 2, 2}, 64, 112},
  };
  for (const auto& bad : cases) {
    expect_error(bad.words,
                 [&] { host::describe(bad.pixels, bad.size, bad.row_pitch, bad.slice_pitch); });
  }
}

TEST(Host, RefusesAnImageThatWouldWrapAround) {
  // This is 128 bytes below the end of the address space, so eight pixels just fit. `describe`
  // must work from the address alone and not read there.
  void* last_eight_pixels = reinterpret_cast<void*>(-(8 * sizeof(pixel)));
  EXPECT_NO_THROW(host::describe(last_eight_pixels, {2, 2, 2}));
  // The first three sizes hold nine pixels, one too many. The last takes 2^32 bytes, which a
  // 32-bit product would turn into 0.
  for (const host::image_size size : {host::image_size{9}, {3, 3}, {1, 3, 3}, {16384, 16384}}) {
    expect_error("does not fit the address space",
                 [=] { host::describe(last_eight_pixels, size); });
  }
}

}  // namespace
}  // namespace dorvex::test
