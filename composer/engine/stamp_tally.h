// Counting the inputs of a built result: the sum of their stamps and an exact digest of them.
#pragma once

#include <cstdint>

namespace songloom {

// The stamps of everything a result is built from, taken two ways at once.
//
// Sum is the plain sum of the stamps (wrapping in 32 bits): the records keep it as their
// prepared stamp and the mixing client sends it on. A sum alone misses an edit now and then:
// one input up by one and another down by one, or a new source whose stamp makes up the
// difference, leave it unchanged. So whether a result is still current is decided on Digest,
// a 64-bit digest of the stamps in the order they were added, kept beside the sum.
class StampTally {
 public:
  // A stamp of the result's own or of a record it reads (a cache entry, an effect set).
  void Add(int32_t stamp) {
    Sum = static_cast<int32_t>(static_cast<uint32_t>(Sum) + static_cast<uint32_t>(stamp));
    Mix(static_cast<uint32_t>(stamp));
  }

  // A built input: its stamp sum goes into Sum, its own digest into Digest, together with its
  // position so that the same inputs in other places count as different.
  void AddBuilt(int32_t position, int32_t stamp_sum, uint64_t digest) {
    Sum = static_cast<int32_t>(static_cast<uint32_t>(Sum) + static_cast<uint32_t>(stamp_sum));
    Mix(static_cast<uint32_t>(position));
    Mix(digest);
  }

  // What a result keeps as its digest when its last build was refused for want of memory. Like
  // 0, which stands for "never built", it is never the digest of inputs, so never current.
  static constexpr uint64_t kRefused = 1;

  // The digest to keep; never 0 or kRefused.
  uint64_t Digest() const { return digest_ > kRefused ? digest_ : digest_ + 2; }

  // True when a result kept with this sum and digest was built from these same inputs.
  bool Matches(int32_t kept_sum, uint64_t kept_digest) const {
    return kept_sum == Sum && kept_digest == Digest();
  }

  int32_t Sum = 0;

 private:
  // Mixes a value into the digest, order-dependent: the value is scrambled on its own, then
  // with the digest so far, each by the finaliser of SplitMix64, whose every input bit reaches
  // every output bit.
  void Mix(uint64_t value) { digest_ = Scramble(digest_ ^ Scramble(value)); }

  static uint64_t Scramble(uint64_t z) {
    z += 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }

  uint64_t digest_ = 0x6A09E667F3BCC909ull;
};

}  // namespace songloom
