// What the skinned controls share: a surface showing one picture from the skin picture store,
// shaped by the picture's pixels that are not in the mask colour together with the visible
// child elements, so that presses outside the shape reach the host window; the surface's
// settings; the mouse events of the surface and its child elements as one stream; the
// property-change notice.
#pragma once

#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <cstdint>
#include <string>
#include <vector>

#include "composer/skin/property_bag.h"
#include "platform/ui/mouse_args.h"

namespace songloom {

using namespace platform::ui;

class SkinControl : public QWidget {
  Q_OBJECT

 public:
  explicit SkinControl(QWidget* parent = nullptr);

  // The surface's settings; each assignment sends the property-change notice.
  uint32_t MaskColor() const { return mask_color_; }
  void SetMaskColor(uint32_t value);
  int16_t BackStyle() const { return back_style_; }  // 0 transparent, 1 opaque
  void SetBackStyle(int16_t value);
  uint32_t BackColor() const { return back_color_; }
  void SetBackColor(uint32_t value);
  int16_t MousePointer() const { return mouse_pointer_; }
  void SetMousePointer(int16_t value);
  QPixmap MouseIcon() const { return mouse_icon_; }
  void SetMouseIcon(const QPixmap& value);
  bool Enabled() const { return isEnabled(); }
  void SetEnabled(bool value);
  // The focused child element, if any.
  QWidget* ActiveControl() const;
  // Repaints at once.
  void Refresh() { repaint(); }

  // The picture on the surface (null when none).
  const QImage& ShownPicture() const { return picture_; }

 signals:
  // A public property was assigned; name is its saved name.
  void PropertyChanged(const QString& name);

 protected:
  // Makes the picture the surface's background and mask picture.
  void ShowPicture(const QImage& picture);
  void ClearPicture();
  // The store's entry under key at its stored size; a blank key shows no picture. A key not in
  // the store raises "Element not found" to the caller.
  void ShowStoredPicture(const std::string& key);
  // The store's picture name at width x height pixels (rounded halves to even); name may come
  // back as "None". Returns the picture; key receives the key it stands under.
  static QImage SizedPicture(std::string& name, double width, double height, std::string& key);

  void Notify(const char* name) { emit PropertyChanged(QString::fromLatin1(name)); }
  // The host window's font: the default of every saved font.
  QFont HostFont() const;
  // Reads and writes the surface settings that a control saves, each under its own name.
  void ReadMaskColor(const PropertyBag& bag) { SetMaskColor(ReadColor(bag, "MaskColor", 0)); }
  static uint32_t ReadColor(const PropertyBag& bag, const char* name, uint32_t default_value);
  static void WriteColor(PropertyBag& bag, const char* name, uint32_t value,
                         uint32_t default_value);
  // A font saved against the host window's font; a pointer picture saved against none.
  QFont ReadFont(const PropertyBag& bag, const char* name) const;
  void WriteFont(PropertyBag& bag, const char* name, const QFont& font) const;
  void ReadMouseIcon(const PropertyBag& bag);
  void WriteMouseIcon(PropertyBag& bag) const;
  // A caption's alignment: 0 left, 1 right, 2 centred, each at the top.
  static Qt::Alignment CaptionAlignment(int16_t alignment);
  // Gives an element the pointer of a number of the programs' list (99: the custom icon).
  static void ApplyPointer(QWidget* element, int16_t number, const QPixmap& icon);
  // Gives a child element a colour value for one of its palette roles.
  static void ApplyColor(QWidget* element, QPalette::ColorRole role, uint32_t value);

  // Mouse input of the surface and of the elements watched, each event once, consumed here.
  void WatchElement(QWidget* element);
  virtual void ElementPress(QWidget* /*element*/, const MouseArgs& /*args*/) {}
  virtual void ElementMove(QWidget* /*element*/, const MouseArgs& /*args*/) {}
  // inside: the release happened over the element, so the platform counts a click.
  virtual void ElementRelease(QWidget* /*element*/, const MouseArgs& /*args*/, bool /*inside*/) {}
  // The second press of a double click; a press unless the control raises DblClick.
  virtual void ElementDoubleClick(QWidget* element, const MouseArgs& args) {
    ElementPress(element, args);
  }

  // Sets the mask anew from the picture and the visible elements; call after either changes.
  void UpdateShape();
  // The area an element adds to the shape: a label its text, any other element its rectangle.
  virtual QRegion ElementArea(const QWidget* element) const;
  // Drawing over the picture (the slider's markers) and the area it covers, part of the shape.
  virtual void PaintOver(class QPainter& /*painter*/) {}
  virtual QRegion OverArea() const { return {}; }

  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage picture_;
  uint32_t mask_color_ = 0;
  int16_t back_style_ = 0;
  uint32_t back_color_ = 0;
  int16_t mouse_pointer_ = 0;
  QPixmap mouse_icon_;
  std::vector<QWidget*> elements_;
  bool double_click_pressed_ = false;
};

}  // namespace songloom
