// The checked array whose positions run from 0 to an upper bound.
//
// Where records number their elements from 1, element 0 is a spare that holds no sample or
// record; the packed wave form uses element 0 as its own header. An array may also hold no
// elements at all (upper bound -1): a mono wave read from a file has no right channel array.
// Positions outside 0..Upper() raise "Subscript out of range". Hot loops take data() and work
// on raw memory.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/app_error.h"

namespace platform {

// Makes a vector's new elements of a plain type (numbers, samples) without writing them, so an
// array that is about to be overwritten whole is not filled first. Every other type, and every
// element made from a value, is made as std::allocator makes it.
template <typename T>
struct UnfilledAllocator : std::allocator<T> {
  template <typename U>
  struct rebind {
    using other = UnfilledAllocator<U>;
  };
  UnfilledAllocator() = default;
  template <typename U>
  explicit UnfilledAllocator(const UnfilledAllocator<U>&) noexcept {}

  template <typename U>
  void construct(U* at) noexcept(std::is_nothrow_default_constructible_v<U>) {
    if constexpr (std::is_trivially_default_constructible_v<U>) {
      ::new (static_cast<void*>(at)) U;
    } else {
      ::new (static_cast<void*>(at)) U();
    }
  }
  template <typename U, typename... Args>
  void construct(U* at, Args&&... args) {
    std::construct_at(at, std::forward<Args>(args)...);
  }
};

template <typename T>
class NumberedArray {
 public:
  NumberedArray() = default;
  // Positions 0..upper, value-initialised.
  explicit NumberedArray(int64_t upper) { Redim(upper); }
  // The listed elements at positions 0, 1, ...
  NumberedArray(std::initializer_list<T> elements) : items_(elements) {}
  NumberedArray(const NumberedArray& other) { CopyFrom(other); }
  NumberedArray& operator=(const NumberedArray& other) {
    if (this != &other) CopyFrom(other);
    return *this;
  }
  NumberedArray(NumberedArray&&) noexcept = default;
  NumberedArray& operator=(NumberedArray&&) noexcept = default;

  // Highest position; -1 when the array holds nothing.
  int64_t Upper() const { return static_cast<int64_t>(items_.size()) - 1; }
  bool Empty() const { return items_.empty(); }
  // Number of positions, element 0 included.
  std::size_t Size() const { return items_.size(); }
  // Number of positions the array can take without new memory, element 0 included.
  std::size_t Capacity() const { return items_.capacity(); }

  // Positions 0..upper, every element reset; upper -1 drops every element.
  void Redim(int64_t upper) {
    items_.clear();
    Resize(upper);
  }
  // Positions 0..upper keeping the elements that remain; new ones are value-initialised.
  void RedimPreserve(int64_t upper) { Resize(upper); }
  // Positions 0..upper whose values are left as the memory holds them (plain types; others
  // are value-initialised): for a caller that writes every position, element 0 included, before
  // any is read. Filling a sample array first costs about as much as writing it.
  void RedimUnfilled(int64_t upper) {
    items_.clear();
    Grow(upper);
  }
  void Clear() { items_.clear(); }
  // Room for positions 0..upper, so that growing the array up to there moves no element and
  // touches no memory beyond what the positions in use need; those positions stay as they are.
  void Reserve(int64_t upper) {
    if (upper >= 0) items_.reserve(static_cast<std::size_t>(upper + 1));
  }

  T& operator[](int64_t i) { return items_[Check(i)]; }
  const T& operator[](int64_t i) const { return items_[Check(i)]; }

  T* data() { return items_.data(); }
  const T* data() const { return items_.data(); }
  auto begin() { return items_.begin(); }
  auto end() { return items_.end(); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

  bool operator==(const NumberedArray&) const = default;

 private:
  // A copy of a plain type's elements moves as one block of memory, as it would with the
  // standard allocator; the element-by-element copy a vector makes with another allocator is
  // several times slower for a sample array.
  void CopyFrom(const NumberedArray& other) {
    if constexpr (std::is_trivially_copyable_v<T> && std::is_trivially_default_constructible_v<T>) {
      items_.clear();
      items_.resize(other.items_.size());
      std::copy(other.items_.begin(), other.items_.end(), items_.begin());
    } else {
      items_ = other.items_;
    }
  }
  // Positions 0..upper; new elements of a plain type are left unwritten.
  void Grow(int64_t upper) {
    if (upper < -1) throw AppError(ErrorNumber::SubscriptOutOfRange);
    items_.resize(static_cast<std::size_t>(upper + 1));
  }
  // Positions 0..upper; new elements value-initialised.
  void Resize(int64_t upper) {
    const std::size_t kept = items_.size();
    Grow(upper);
    if constexpr (std::is_trivially_default_constructible_v<T>) {
      if (items_.size() > kept)
        std::fill(items_.begin() + static_cast<std::ptrdiff_t>(kept), items_.end(), T{});
    }
  }
  std::size_t Check(int64_t i) const {
    if (i < 0 || i >= static_cast<int64_t>(items_.size())) {
      throw AppError(ErrorNumber::SubscriptOutOfRange);
    }
    return static_cast<std::size_t>(i);
  }

  std::vector<T, UnfilledAllocator<T>> items_;
};

}  // namespace platform
