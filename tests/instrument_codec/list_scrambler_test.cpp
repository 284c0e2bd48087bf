// The keyed list scrambler and the header envelope. The refusal count is process-wide: every
// wrong-key case here is followed by right-key opens that bring it back to 0, and the lock-out
// runs in a child process.
#include <gtest/gtest.h>

#include <vector>

#include "instrument_codec/enc_dec_class.h"

using namespace instrument_codec;

namespace {

// Checks that a list scrambled with a key opens again with that key and gives nothing with
// another. ListOf and ValuesOf convert between vectors, which count from 0, and lists, which count
// from 1. Close and Open each make a new codec object, so whatever carries over between calls is
// not held in the object. The envelope tests build on the same scrambling: two texts and a counted
// list are laid out in one plain list, which is then closed with a blank key.
LongLst ListOf(const std::vector<int32_t>& values) {
  LongLst list(static_cast<int64_t>(values.size()));
  for (std::size_t i = 0; i < values.size(); ++i) list[static_cast<int64_t>(i) + 1] = values[i];
  return list;
}

std::vector<int32_t> ValuesOf(const LongLst& list) {
  std::vector<int32_t> values;
  for (int64_t i = 1; i <= list.Upper(); ++i) values.push_back(list[i]);
  return values;
}

LongLst Close(const std::vector<int32_t>& values, const std::string& key) {
  EncDecClass codec;
  LongLst out;
  codec.ListClose(ListOf(values), key, out);
  return out;
}

// Takes the list by value because opening un-mixes it in place, so the caller can open the same
// list again.
std::vector<int32_t> Open(LongLst scrambled, const std::string& key) {
  EncDecClass codec;
  // Starts with three values, so a refusal that failed to clear the result would show.
  LongLst out(3);
  codec.ListOpen(scrambled, key, out);
  return ValuesOf(out);
}

// The scrambled list is one value longer than the plain one. Spaces around a key are dropped, so "
// abc " gives the same values as "abc".
TEST(ListScrambler, ExactValuesShowKeyPaddingSwapsAndOffsets) {
  struct Case {
    const char* key;
    std::vector<int32_t> scrambled;
  };
  // Reference values of the list 10, 20, 30: "abcd" is used as "cbad", "abcdefg" as
  // "fecdbag", "abc" is padded to "abct" and "a" to "atov"; even keys mix from position 3.
  const Case cases[] = {
      {.key = "abcd", .scrambled = {778, 1366706293, 16737269, 16711966}},
      {.key = "abcdefg", .scrambled = {26091, 25569, 1366698388, 1367944320}},
      {.key = "abc", .scrambled = {778, 1366710389, 16737269, 16711966}},
      {.key = "  abc ", .scrambled = {778, 1366710389, 16737269, 16711966}},
      {.key = "a", .scrambled = {5386, 1366710901, 16740341, 16718622}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ValuesOf(Close({10, 20, 30}, c.key)), c.scrambled) << c.key;
  }
}

// Upper and lower case count as different letters, while a key of nothing but spaces is treated as
// blank.
TEST(ListScrambler, BlankKeysMeanTheBuiltInKey) {
  const std::vector<int32_t> values = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  const LongLst builtin = Close(values, "Kestrowind");
  EXPECT_EQ(Close(values, ""), builtin);
  EXPECT_EQ(Close(values, "   "), builtin);
  EXPECT_NE(Close(values, "kestrowind"), builtin);
}

TEST(ListScrambler, RoundTripsEveryLengthWithEvenAndOddKeys) {
  for (const std::string key : {"Kestrowind", "abcde", "xyz", "", "seven77"}) {
    for (int length = 1; length <= 300; ++length) {
      std::vector<int32_t> values(static_cast<std::size_t>(length));
      // Steps of 7919 make the values of a list distinct, so a swap left undone cannot pass; the
      // start near -100000 brings in negative values.
      for (int i = 0; i < length; ++i) values[i] = i * 7919 - 100000 + length;
      const LongLst scrambled = Close(values, key);
      ASSERT_EQ(scrambled.Upper(), length + 1);
      ASSERT_EQ(Open(scrambled, key), values) << key << " " << length;
      // Runs for lengths 1, 51, 101 and so on, and each refusal is followed by a right open, so
      // refusals never pile up.
      if (length % 50 == 1) {
        // A wrong key gives nothing and leaves the list un-mixed; the right key then resets
        // the refusal count. (A key's last letter only enters lists at least as long as the
        // key, so the wrong key differs in every letter.)
        LongLst copy = scrambled;
        EncDecClass codec;
        LongLst out;
        // At least four characters, because a shorter key would be padded with other letters.
        codec.ListOpen(copy, std::string(std::max<std::size_t>(key.size(), 4), '#'), out);
        EXPECT_EQ(out.Upper(), 0);
        // A list of length 1 is left out of this comparison.
        if (length > 1) {
          EXPECT_NE(copy, scrambled);
        }
        ASSERT_EQ(Open(scrambled, key), values);
      }
    }
  }
}

// Closing adds one value even to an empty list. The last open succeeds and so leaves the refusal
// count at 0.
TEST(ListScrambler, AnEmptyListClosesToOneValueThatDoesNotOpen) {
  const LongLst closed = Close({}, "abcd");
  EXPECT_EQ(closed.Upper(), 1);
  EXPECT_TRUE(Open(closed, "abcd").empty());
  EXPECT_EQ(Open(Close({4}, "abcd"), "abcd"), std::vector<int32_t>{4});
}

// More than ten refusals cost the next right key one failure, and that failed open clears the way
// for the one after it.
TEST(ListScrambler, ElevenRefusalsRefuseTheNextRightKeyOnce) {
  const LongLst closed = Close({1, 2, 3}, "right");
  for (int i = 0; i < 10; ++i) EXPECT_TRUE(Open(closed, "wrong").empty());
  EXPECT_TRUE(Open(LongLst(0), "right").empty());  // an empty list is not counted
  EXPECT_TRUE(Open(closed, "wrong").empty());      // the eleventh
  EXPECT_TRUE(Open(closed, "right").empty());
  EXPECT_EQ(Open(closed, "right"), (std::vector<int32_t>{1, 2, 3}));
}

// The other side of the limit: at exactly ten the right key still works at once.
TEST(ListScrambler, TenRefusalsDoNotHarmTheNextRightKey) {
  const LongLst closed = Close({1, 2, 3}, "right");
  for (int i = 0; i < 10; ++i) EXPECT_TRUE(Open(closed, "wrong").empty());
  EXPECT_EQ(Open(closed, "right"), (std::vector<int32_t>{1, 2, 3}));
}

TEST(ListScramblerDeathTest, AHundredRefusalsLockTheProcessOut) {
  // This style runs the test program afresh for the child, so the child counts its own refusals
  // and the lock-out ends with it.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The child exits with 0 only if five right keys in a row are refused. One refusal would not
  // prove a lock-out, since eleven wrong keys already cause that.
  EXPECT_EXIT(
      {
        const LongLst closed = Close({1, 2, 3}, "right");
        for (int i = 0; i < 100; ++i) Open(closed, "wrong");
        bool locked = true;
        for (int i = 0; i < 5; ++i) locked = locked && Open(closed, "right").empty();
        std::exit(locked ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

// The plain layout is text length, text length, list count, then the values. Closing adds one
// value to these four, which makes five.
TEST(HeaderEnvelope, EmptyTextsAroundOneValue) {
  EncDecClass codec;
  LongLst envelope;
  codec.MiscHeaderWrite(ListOf({77}), "", "", envelope);
  EXPECT_EQ(envelope.Upper(), 5);
  EXPECT_EQ(Open(envelope, ""), (std::vector<int32_t>{0, 0, 1, 77}));
}

TEST(HeaderEnvelope, RoundTripsTextsAndLists) {
  EncDecClass codec;
  // The lengths 0 to 5 and 11 end at different places within a four-byte Long.
  for (const std::string pass : {"", "p", "pw", "pas", "pass", "passw", "secret word"}) {
    for (const std::string rem : {"", "r", "remark!"}) {
      const LongLst org = ListOf({5, -6, 7, int32_t(0x80000000)});
      LongLst envelope;
      codec.MiscHeaderWrite(org, pass, rem, envelope);
      // Filled beforehand, so an empty text has to be written and not merely left alone.
      std::string pass_out = "x";
      std::string rem_out = "y";
      LongLst reply;
      codec.MiscHeaderReadnStrip(envelope, pass_out, rem_out, reply);
      EXPECT_EQ(pass_out, pass);
      EXPECT_EQ(rem_out, rem);
      EXPECT_EQ(reply, org);
    }
  }
}

// Each plain list is closed with the blank key the reader uses, so the damage gets past the key
// check and reaches the layout checks. In the third case the count says 9 with one value left.
TEST(HeaderEnvelope, DamagedEnvelopesGiveNothing) {
  EncDecClass codec;
  struct Case {
    const char* name;
    std::vector<int32_t> plain;
  };
  const Case cases[] = {
      {.name = "text longer than the list", .plain = {40, 0x41414141, 0, 1, 5}},
      {.name = "negative text length", .plain = {-3, 0, 1, 5}},
      {.name = "list count past the end", .plain = {0, 0, 9, 5}},
      {.name = "no list count", .plain = {0, 0}},
  };
  for (const Case& c : cases) {
    LongLst envelope = Close(c.plain, "");
    std::string pass = "x";
    std::string rem = "y";
    LongLst reply(4);
    codec.MiscHeaderReadnStrip(envelope, pass, rem, reply);
    EXPECT_EQ(pass, "") << c.name;
    EXPECT_EQ(rem, "") << c.name;
    EXPECT_EQ(reply.Upper(), 0) << c.name;
  }
  // Scrambled with another key: refused like a wrong key, then the count is reset.
  LongLst foreign = Close({0, 0, 1, 5}, "other");
  std::string pass;
  std::string rem;
  LongLst reply;
  codec.MiscHeaderReadnStrip(foreign, pass, rem, reply);
  EXPECT_EQ(reply.Upper(), 0);
  EXPECT_EQ(Open(Close({1}, ""), ""), std::vector<int32_t>{1});
}

// A well-formed envelope with a count of 0 throws, unlike a damaged one, which quietly gives empty
// results.
TEST(HeaderEnvelope, EmptyListsAreErrors) {
  EncDecClass codec;
  LongLst envelope;
  EXPECT_THROW(codec.MiscHeaderWrite(LongLst(0), "p", "r", envelope), AppError);
  LongLst zero_count = Close({0, 0, 0}, "");
  std::string pass;
  std::string rem;
  LongLst reply;
  EXPECT_THROW(codec.MiscHeaderReadnStrip(zero_count, pass, rem, reply), AppError);
}

}  // namespace
