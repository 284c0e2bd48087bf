// A picture canvas for tests that records every drawing call.
#pragma once

#include <vector>

#include "platform/picture_canvas.h"

using namespace platform;

// Stands in for a real picture: each drawing or style call is appended to one list in the order
// made, so a test can check both what was drawn and in which order. The current line style is also
// remembered and copied into each later line. The filters return copies taken from that same list.
struct CanvasCall {
  enum Kind { SetBackColor, Clear, SetLineStyle, DrawLine, FillBox } kind;
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  BgrColor color = 0;
  LineStyle style = LineStyle::Normal;  // for SetLineStyle; for lines the style in force
};

class RecordingCanvas final : public PictureCanvas {
 public:
  // The size is only reported back; coordinates beyond it are recorded unclipped.
  RecordingCanvas(int32_t width, int32_t height) : width_(width), height_(height) {}

  void SetBackColor(BgrColor color) override {
    calls.push_back({.kind = CanvasCall::SetBackColor, .color = color});
  }
  void Clear() override { calls.push_back({.kind = CanvasCall::Clear}); }
  int32_t ScaleWidth() const override { return width_; }
  int32_t ScaleHeight() const override { return height_; }
  void SetLineStyle(LineStyle style) override {
    style_ = style;
    calls.push_back({.kind = CanvasCall::SetLineStyle, .style = style});
  }
  void DrawLine(float x1, float y1, float x2, float y2, BgrColor color) override {
    calls.push_back({.kind = CanvasCall::DrawLine,
                     .x1 = x1,
                     .y1 = y1,
                     .x2 = x2,
                     .y2 = y2,
                     .color = color,
                     .style = style_});
  }
  // A box keeps the default style Normal even while another line style is in force.
  void FillBox(float x1, float y1, float x2, float y2, BgrColor color) override {
    calls.push_back(
        {.kind = CanvasCall::FillBox, .x1 = x1, .y1 = y1, .x2 = x2, .y2 = y2, .color = color});
  }

  // The recorded calls of one kind, or lines of one colour.
  std::vector<CanvasCall> Of(CanvasCall::Kind kind) const {
    std::vector<CanvasCall> out;
    for (const CanvasCall& call : calls) {
      if (call.kind == kind) out.push_back(call);
    }
    return out;
  }
  std::vector<CanvasCall> LinesIn(BgrColor color) const {
    std::vector<CanvasCall> out;
    // Going through Of leaves out boxes and background changes of the same colour and keeps the
    // drawing order.
    for (const CanvasCall& call : Of(CanvasCall::DrawLine)) {
      if (call.color == color) out.push_back(call);
    }
    return out;
  }

  std::vector<CanvasCall> calls;

 private:
  int32_t width_;
  int32_t height_;
  LineStyle style_ = LineStyle::Normal;
};
