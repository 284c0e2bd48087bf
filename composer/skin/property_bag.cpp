// Saved properties of a control.
#include "composer/skin/property_bag.h"

namespace songloom {

// Stores a control's properties as name and value pairs, searched from the front. Reader and
// writer must use the same default, because a value equal to it is not stored and the reader
// supplies its own.
QVariant PropertyBag::ReadProperty(const QString& name, const QVariant& default_value) const {
  const QVariant* value = Find(name);
  return value ? *value : default_value;
}

void PropertyBag::WriteProperty(const QString& name, const QVariant& value,
                                const QVariant& default_value) {
  if (value == default_value) return;
  for (auto& entry : entries_) {
    if (entry.first.compare(name, Qt::CaseInsensitive) == 0) {
      // Replacing in place keeps the name's first spelling and its place in Names().
      entry.second = value;
      return;
    }
  }
  entries_.emplace_back(name, value);
}

std::vector<QString> PropertyBag::Names() const {
  std::vector<QString> names;
  for (const auto& entry : entries_) names.push_back(entry.first);
  return names;
}

bool PropertyBag::Contains(const QString& name) const {
  return Find(name) != nullptr;
}

// The pointer leads into entries_, so it must not be kept across a write that adds an entry.
const QVariant* PropertyBag::Find(const QString& name) const {
  for (const auto& entry : entries_) {
    if (entry.first.compare(name, Qt::CaseInsensitive) == 0) return &entry.second;
  }
  return nullptr;
}

}  // namespace songloom
