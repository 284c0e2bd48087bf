// An ordered list of pictures under unique keys, positions from 1: the picture store's list.
#pragma once

#include <QImage>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace songloom {

// Error numbers of a failed list lookup or a second entry under one key.
constexpr int32_t kElementNotFound = 35601;
constexpr int32_t kKeyNotUnique = 35602;

class PictureList {
 public:
  int32_t Count() const { return static_cast<int32_t>(entries_.size()); }
  // Appends an entry; a key already in the list raises "Key is not unique in collection".
  void Add(const std::string& key, const QImage& picture);
  // The picture under key; a key not in the list raises "Element not found". The picture is
  // shared with the list (copying a QImage copies no pixels).
  const QImage& Item(const std::string& key) const;
  // Key and picture of the entry at a position from 1 to Count; others raise "Element not found".
  const std::string& Key(int32_t position) const;
  const QImage& Picture(int32_t position) const;
  bool Contains(const std::string& key) const { return Position(key) != 0; }
  // The position of the entry under key, 0 when there is none.
  int32_t Position(const std::string& key) const;
  // Removes the entry at a position from 1 to Count; later entries move up one place.
  void Remove(int32_t position);
  void Clear() {
    entries_.clear();
    positions_.clear();
  }

 private:
  struct Entry {
    std::string Key;
    QImage Picture;
  };
  const Entry& At(int32_t position) const;

  std::vector<Entry> entries_;
  std::unordered_map<std::string, int32_t> positions_;  // key -> position from 1
};

}  // namespace songloom
