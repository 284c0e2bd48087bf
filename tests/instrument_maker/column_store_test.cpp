// The two column stores: the same calls give the same columns and read-outs.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <random>

#include "instrument_maker/col_use_file.h"
#include "instrument_maker/col_use_ram.h"
#include "tests/common/scoped_temp_dir.h"
#include "tests/instrument_maker/make_test_util.h"
#include "wave_core/temp_file_name.h"

namespace {

// Both stores, with the temporary folder pointed at a folder of the test's own.
class ColumnStores : public ::testing::Test {
 protected:
  void SetUp() override { TempFolder = folder_.Path() + "/"; }

  // Runs the calls on both stores and compares every column and both read-outs.
  void ExpectSame(int32_t columns, const std::function<void(ColumnStore&)>& calls) {
    // The calls run twice, once on each store, so a callback must set up its own state and carry
    // no position or count over from the first run.
    ColUseRamCls ram;
    ColUseFileCls file;
    ram.ReDimColmns(columns);
    file.ReDimColmns(columns);
    calls(ram);
    calls(file);
    for (int32_t c = 1; c <= columns; ++c) ASSERT_EQ(ram.Colmns(c), file.Colmns(c)) << c;
    EXPECT_EQ(ram.GetColmnMaxHt(), file.GetColmnMaxHt());
    SampleArray a;
    SampleArray b;
    // The cut holds columns to +-32439, so sums grown past 16 bits can still be compared;
    // GetAllInInteger raises an error on such columns.
    ram.GetAllInIntegerCut(a, 32439, -32439);
    file.GetAllInIntegerCut(b, 32439, -32439);
    EXPECT_EQ(a, b);
  }

  ScopedTempDir folder_;
};

// Fills from element 1, as arrays here count from 1; element 0 exists but is left as constructed.
SampleArray Samples(std::initializer_list<Sample> values) {
  SampleArray array(static_cast<int64_t>(values.size()));
  int64_t i = 1;
  for (Sample v : values) array[i++] = v;
  return array;
}

TEST_F(ColumnStores, RunsContinueAtTheSourcePositionAndRoundHalvesToEven) {
  for (auto make : {std::function<std::unique_ptr<ColumnStore>()>(
                        [] { return std::make_unique<ColUseRamCls>(); }),
                    std::function<std::unique_ptr<ColumnStore>()>(
                        [] { return std::make_unique<ColUseFileCls>(); })}) {
    std::unique_ptr<ColumnStore> store = make();
    store->ReDimColmns(10);
    const SampleArray samples = Samples({5, 6, 7, 8, 9, 1});
    // The position counts the samples already used, so the next one read is at + 1. From 0,
    // columns 5 to 7 take samples 1 to 3 and leave it at 3; column 1 then takes sample 4, which is
    // 8.
    int32_t at = 0;
    store->AddToColmnMany(samples, at, 5, 7, 1.0f);
    EXPECT_EQ(at, 3);
    store->AddToColmnMany(samples, at, 1, 1, 1.0f);
    EXPECT_EQ(at, 4);
    EXPECT_EQ(store->Colmns(5), 5);
    EXPECT_EQ(store->Colmns(7), 7);
    EXPECT_EQ(store->Colmns(1), 8);
    store->AddToColmnMany(samples, at, 2, 2, 0.5f);  // 9 x 0.5 = 4.5 -> 4
    EXPECT_EQ(store->Colmns(2), 4);
    // The assignment yields at itself, so it restarts the position and still binds to the
    // reference parameter. Rounding halves away from zero would give 3 here and 5 above.
    store->AddToColmnMany(Samples({5}), at = 0, 3, 3, 0.5f);  // 2.5 -> 2
    EXPECT_EQ(store->Colmns(3), 2);
  }
}

TEST_F(ColumnStores, CallSequencesGiveTheSameColumns) {
  ExpectSame(12, [](ColumnStore& s) {
    int32_t at = 0;
    s.AddToColmnMany(Samples({30000, -30000, 1, 2, 3}), at, 2, 6, 1.0f);
    at = 0;
    // Adds to what the first run left: column 2 goes to 30000 + 22500 = 52500 and column 3 to
    // -52500, so both stores must hold more than 16 bits.
    s.AddToColmnMany(Samples({30000, -30000, 1, 2, 3}), at, 2, 6, 0.75f);
    s.MultiplyToColmn(4, 2.5f);
    s.AddToColmn(12, -40000);
    s.Colmns(11, 40000);
    s.AdjustColmnHt(0.5f);
    s.AddToColmn(10, 7);
  });
  // Seeded random sequences of every member.
  std::mt19937 random(29);
  for (int round = 0; round < 20; ++round) {
    const int32_t columns = 1 + static_cast<int32_t>(random() % 300);
    std::vector<std::function<void(ColumnStore&)>> steps;
    for (int i = 0; i < 12; ++i) {
      const int32_t a = 1 + static_cast<int32_t>(random() % columns);
      // A run is 1 to 40 columns long and is cut at the last column, so the random steps stay
      // clear of the index error.
      const int32_t b = std::min<int32_t>(columns, a + static_cast<int32_t>(random() % 40));
      const float w = static_cast<float>(random() % 2000) / 1000.0f;
      SampleArray samples(b - a + 1);
      for (auto& s : samples)
        s = static_cast<Sample>(static_cast<int32_t>(random() % 65536) - 32768);
      switch (random() % 4) {
        case 0:
          // Captures by value, because samples, a, b and w end with this turn of the loop and the
          // step runs later. The position is local, so the second store also starts at the first
          // sample.
          steps.push_back([=](ColumnStore& s) {
            int32_t at = 0;
            s.AddToColmnMany(samples, at, a, b, w);
          });
          break;
        case 1:
          steps.push_back([=](ColumnStore& s) { s.MultiplyToColmn(a, w); });
          break;
        case 2:
          steps.push_back([=](ColumnStore& s) { s.AdjustColmnHt(w); });
          break;
        default:
          steps.push_back([=](ColumnStore& s) { s.AddToColmn(b, static_cast<int32_t>(w * 9000)); });
      }
    }
    ExpectSame(columns, [&](ColumnStore& s) {
      for (const auto& step : steps) step(s);
    });
  }
}

TEST_F(ColumnStores, MaxHeightAndCutReadOut) {
  ColUseRamCls store;
  EXPECT_EQ(store.GetColmnMaxHt(), 0);
  store.ReDimColmns(3);
  store.Colmns(1, -5);
  store.Colmns(2, -9);
  store.Colmns(3, -2);
  // Height is the largest magnitude; the largest value would be -2.
  EXPECT_EQ(store.GetColmnMaxHt(), 9);
  store.Colmns(1, 40000);
  store.Colmns(2, -40000);
  store.Colmns(3, 32439);
  SampleArray out;
  store.GetAllInIntegerCut(out, 32439, -32439);
  // The leading 0 is element 0, ahead of column 1. A value on the bound stays as it is.
  EXPECT_EQ(out, (SampleArray{0, 32439, -32439, 32439}));
  EXPECT_THROW(store.GetAllInInteger(out), platform::AppError);  // 40000 is beyond 16 bits
}

TEST_F(ColumnStores, FileLayoutAndClosing) {
  ColUseFileCls store;
  store.ReDimColmns(5);
  ASSERT_TRUE(store.ColumnFileOpen());
  const std::string name = store.ColumnFileName();
  EXPECT_EQ(name.substr(name.size() - 6), ".MxTmp");
  struct stat info {};
  ASSERT_EQ(::stat(name.c_str(), &info), 0);
  // Three leading bytes, then four a column, so column c begins at offset 4c - 1: column 2 at 7,
  // and column 5 ends at 22, the last of 23 bytes.
  EXPECT_EQ(info.st_size, 4 * 5 + 3);
  store.Colmns(2, -2);  // bytes 8..11 counted from 1: offsets 7..10
  // Reads through a second handle while the store is open, so the write must have reached the file
  // without a close.
  std::ifstream file(name, std::ios::binary);
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)), {});
  EXPECT_EQ(std::vector<unsigned char>(bytes.begin() + 7, bytes.begin() + 11),
            (std::vector<unsigned char>{0xFE, 0xFF, 0xFF, 0xFF}));
  // Sizing an open store closes it and keeps the file; sizing a closed one to 0 opens nothing.
  store.ReDimColmns(0);
  EXPECT_FALSE(store.ColumnFileOpen());
  EXPECT_EQ(::stat(name.c_str(), &info), 0);
  store.ReDimColmns(0);
  EXPECT_FALSE(store.ColumnFileOpen());
  EXPECT_EQ(store.ColumnCount(), 0);
  EXPECT_EQ(store.GetColmnMaxHt(), 0);
}

TEST_F(ColumnStores, OutsideTheColumnsIsAnIndexError) {
  for (bool file : {false, true}) {
    std::unique_ptr<ColumnStore> store;
    if (file) {
      store = std::make_unique<ColUseFileCls>();
    } else {
      store = std::make_unique<ColUseRamCls>();
    }
    store->ReDimColmns(4);
    int32_t at = 0;
    EXPECT_THROW(store->AddToColmnMany(Samples({1, 2, 3}), at, -1, 1, 1.0f), platform::AppError);
    EXPECT_THROW(store->AddToColmnMany(Samples({1, 2, 3}), at, 3, 5, 1.0f), platform::AppError);
    // The columns are in range here; it is the source that runs out, two samples for three
    // columns.
    EXPECT_THROW(store->AddToColmnMany(Samples({1, 2}), at, 1, 3, 1.0f), platform::AppError);
    EXPECT_THROW(store->Colmns(0), platform::AppError);
    EXPECT_THROW(store->MultiplyToColmn(5, 1.0f), platform::AppError);
    // Adding 1000 gives 2147484000, past the 32-bit limit of 2147483647, which must raise an error
    // and not wrap.
    store->Colmns(1, 2147483000);
    EXPECT_THROW(store->AddToColmn(1, 1000), platform::AppError);
  }
}

}  // namespace
