// A value shared by its copies until one of them is changed.
#pragma once

#include <memory>
#include <utility>

namespace platform {

// Copies share one value; the first change through Write gives the changed copy a value of its
// own. For values that many records hold alike and seldom change (a picture's colours, a
// prepared wave), so a copy costs a pointer instead of the value. One thread at a time.
template <typename T>
class SharedCopy {
 public:
  // No value: reads as T's value-initialised one.
  SharedCopy() = default;
  // Takes the value over; not explicit, so a made value is stored where a shared one is held.
  SharedCopy(T value) : value_(std::make_shared<T>(std::move(value))) {}

  // The value; T's value-initialised one while none was given.
  const T& Read() const {
    static const T kNone{};
    return value_ ? *value_ : kNone;
  }
  // This copy's own value to change, copied first while another copy shares it.
  T& Write() {
    if (!value_) {
      value_ = std::make_shared<T>();
    } else if (value_.use_count() > 1) {
      value_ = std::make_shared<T>(*value_);
    }
    return *value_;
  }
  // Another copy holds the same value.
  bool Shared() const { return value_.use_count() > 1; }
  // Copies that share one value have the same identity; nullptr for no value.
  const void* Identity() const { return value_.get(); }

  // The same value, or equal ones.
  bool operator==(const SharedCopy& other) const {
    return value_ == other.value_ || Read() == other.Read();
  }

 private:
  std::shared_ptr<T> value_;
};

}  // namespace platform
