// An array of 16- or 32-bit integers with its own lower bound, as members take and return them.
//
// Lists that count from 1 and lists that use element 0 both cross between processes with their
// bounds. Element i of the array is Items[i - Lower]; an array with no elements has Upper()
// Lower - 1. Moving an engine list (NumberedArray, lower bound 0) in or out costs nothing.
#pragma once

#include <cstdint>

#include "platform/numbered_array.h"

namespace platform::localserver {

template <typename T>
struct BoundedArray {
  int32_t Lower = 0;
  NumberedArray<T> Items;

  int64_t Upper() const { return Lower + Items.Upper(); }
  // Checked: positions outside Lower..Upper() raise "Subscript out of range".
  T& operator[](int64_t i) { return Items[i - Lower]; }
  const T& operator[](int64_t i) const { return Items[i - Lower]; }

  bool operator==(const BoundedArray&) const = default;
};

}  // namespace platform::localserver
