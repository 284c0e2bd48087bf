// The picture store's ordered, keyed list.
#include "composer/skin/picture_list.h"

#include "platform/app_error.h"

namespace songloom {

using namespace platform;

// Keeps the pictures in a vector for their order and a map from key to position for lookup. Both
// must change together: positions count from 1, vector indexes from 0, and position 0 means that
// the key is absent.
void PictureList::Add(const std::string& key, const QImage& picture) {
  if (Contains(key)) throw AppError(kKeyNotUnique, "Key is not unique in collection");
  entries_.push_back({.Key = key, .Picture = picture});
  // Count() already includes the new entry, so the first one gets position 1.
  positions_.emplace(key, Count());
}

const QImage& PictureList::Item(const std::string& key) const {
  const int32_t position = Position(key);
  if (position == 0) throw AppError(kElementNotFound, "Element not found");
  return entries_[static_cast<size_t>(position - 1)].Picture;
}

const std::string& PictureList::Key(int32_t position) const {
  return At(position).Key;
}

const QImage& PictureList::Picture(int32_t position) const {
  return At(position).Picture;
}

int32_t PictureList::Position(const std::string& key) const {
  const auto it = positions_.find(key);
  return it == positions_.end() ? 0 : it->second;
}

void PictureList::Remove(int32_t position) {
  // The key is read from the vector entry, so the map must be cleared of it before that entry is
  // erased.
  positions_.erase(At(position).Key);
  entries_.erase(entries_.begin() + (position - 1));
  // The entries after it move up one place.
  for (auto& [key, at] : positions_) {
    // Removing position 2 of 4 turns positions 3 and 4 into 2 and 3.
    if (at > position) --at;
  }
}

const PictureList::Entry& PictureList::At(int32_t position) const {
  if (position < 1 || position > Count()) throw AppError(kElementNotFound, "Element not found");
  return entries_[static_cast<size_t>(position - 1)];
}

}  // namespace songloom
