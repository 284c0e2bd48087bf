// The saved properties of a control: names matched without regard to case, values equal to
// their default not written, a name not there read as its default. Entries keep the order in
// which they were written.
#pragma once

#include <QString>
#include <QVariant>
#include <utility>
#include <vector>

namespace songloom {

class PropertyBag {
 public:
  QVariant ReadProperty(const QString& name, const QVariant& default_value) const;
  void WriteProperty(const QString& name, const QVariant& value, const QVariant& default_value);
  // The names written, in order.
  std::vector<QString> Names() const;
  bool Contains(const QString& name) const;

 private:
  const QVariant* Find(const QString& name) const;

  std::vector<std::pair<QString, QVariant>> entries_;
};

}  // namespace songloom
