#pragma once

// An RGBA picture being drawn. Coordinates are pixels with y pointing down; a shape covers the pixels
// whose centres fall inside it, so edges are hard, as pixel art wants. Drawing blends "source over"
// and never leaves the clip rectangle, which lets a frame of a strip be drawn without spilling into
// its neighbours.

#include <vector>

#include "colour.hpp"

namespace assetgen {

struct Point {
    double x = 0, y = 0;
};

class Canvas {
  public:
    Canvas(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<Rgba>& pixels() const { return pixels_; }
    Rgba at(int x, int y) const;

    void setClip(int x, int y, int w, int h);
    void clearClip() { setClip(0, 0, width_, height_); }

    void blend(int x, int y, Rgba c);
    void fill(Rgba c);
    void fillRect(double x, double y, double w, double h, Rgba c);
    void roundRect(double x, double y, double w, double h, double radius, Rgba c);
    // A border of the given thickness just inside the rectangle.
    void frameRect(double x, double y, double w, double h, double radius, double thickness, Rgba c);
    void fillEllipse(double cx, double cy, double rx, double ry, Rgba c);
    void fillCircle(double cx, double cy, double r, Rgba c) { fillEllipse(cx, cy, r, r, c); }
    void ring(double cx, double cy, double inner, double outer, Rgba c);
    // A thick segment with round ends.
    void line(double x0, double y0, double x1, double y1, double thickness, Rgba c);
    void fillPolygon(const std::vector<Point>& points, Rgba c);
    // A soft disc: full alpha of c at the centre fading to nothing at radius r.
    void glow(double cx, double cy, double r, Rgba c);
    // A vertical gradient filling the rectangle.
    void gradientRect(double x, double y, double w, double h, Rgba top, Rgba bottom);

    // Draws src centred at (cx, cy), scaled, rotated clockwise by degrees, optionally mirrored;
    // nearest-neighbour sampling keeps the pixels crisp.
    void draw(const Canvas& src, double cx, double cy, double scale = 1.0, double degrees = 0.0,
              bool mirror = false);
    // A one-pixel dark line around every opaque shape: the sprite reads against any background.
    void outline(Rgba c);

  private:
    int width_, height_;
    int clipX0_ = 0, clipY0_ = 0, clipX1_ = 0, clipY1_ = 0;
    std::vector<Rgba> pixels_;
};

}  // namespace assetgen
