// The RGBA canvas the asset pack is drawn on: clipping, blending and filled shapes.

#include "canvas.hpp"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {

// Draws filled shapes and other canvases into a grid of RGBA pixels held row by row. Each shape
// method first cuts its bounding box down to the clip rectangle, then tests pixel centres (px +
// 0.5, py + 0.5) against the shape and hands the hits to blend, which mixes the colour into the
// stored pixel. A pixel is either hit or not, so edges are not smoothed. The clip rectangle is
// shared state: it stays within the canvas, and what setClip leaves there limits the drawing calls
// that follow.
int floorInt(double v) {
    return static_cast<int>(std::floor(v));
}
int ceilInt(double v) {
    return static_cast<int>(std::ceil(v));
}

}  // namespace

// A size of zero or less becomes 1, so there is at least one pixel. pixels_ is sized from width_
// and height_, so those two must be declared before it in the class.
Canvas::Canvas(int width, int height)
    : width_(std::max(1, width)),
      height_(std::max(1, height)),
      pixels_(static_cast<std::size_t>(width_) * height_, Rgba{0, 0, 0, 0}) {
    clearClip();
}

// Reads outside the canvas give transparent black rather than failing. The clip rectangle has no
// effect on reads.
Rgba Canvas::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    return pixels_[static_cast<std::size_t>(y) * width_ + x];
}

// Replaces the earlier clip rather than intersecting with it. Both ends are clamped to the canvas,
// which lets fill and blend index pixels_ with no further bounds check: x = -5, w = 20 leaves
// columns 0 to 14. A negative width or height leaves an empty clip.
void Canvas::setClip(int x, int y, int w, int h) {
    clipX0_ = std::clamp(x, 0, width_);
    clipY0_ = std::clamp(y, 0, height_);
    clipX1_ = std::clamp(x + w, 0, width_);
    clipY1_ = std::clamp(y + h, 0, height_);
}

void Canvas::blend(int x, int y, Rgba c) {
    // Dropping alpha 0 here also keeps oa below above zero, so channel never divides by zero.
    if (x < clipX0_ || y < clipY0_ || x >= clipX1_ || y >= clipY1_ || c.a == 0) return;
    Rgba& d = pixels_[static_cast<std::size_t>(y) * width_ + x];
    if (c.a == 255 || d.a == 0) {
        d = c;
        return;
    }
    // Source-over with colours not premultiplied by alpha: each is weighted by its own coverage,
    // then divided by the combined alpha. White at alpha 128 over opaque black gives oa = 1 and
    // channels of about 128.
    const double sa = c.a / 255.0, da = d.a / 255.0;
    const double oa = sa + da * (1 - sa);
    auto channel = [&](double s, double dd) { return (s * sa + dd * da * (1 - sa)) / oa; };
    d = {clampByte(channel(c.r, d.r)), clampByte(channel(c.g, d.g)), clampByte(channel(c.b, d.b)),
         clampByte(oa * 255)};
}

// Overwrites instead of blending, so a transparent colour erases the clip area.
void Canvas::fill(Rgba c) {
    for (int y = clipY0_; y < clipY1_; ++y)
        for (int x = clipX0_; x < clipX1_; ++x) pixels_[static_cast<std::size_t>(y) * width_ + x] = c;
}

void Canvas::fillRect(double x, double y, double w, double h, Rgba c) {
    // ceil(x - 0.5) is the first pixel whose centre is at or past x, and the right end is
    // exclusive by the same rule. x = 1.5, w = 2 covers columns 1 and 2, and a rectangle starting
    // at 3.5 takes over at column 3 without overlap.
    const int x0 = std::max(clipX0_, ceilInt(x - 0.5)), x1 = std::min(clipX1_, ceilInt(x + w - 0.5));
    const int y0 = std::max(clipY0_, ceilInt(y - 0.5)), y1 = std::min(clipY1_, ceilInt(y + h - 0.5));
    for (int py = y0; py < y1; ++py)
        for (int px = x0; px < x1; ++px) blend(px, py, c);
}

void Canvas::roundRect(double x, double y, double w, double h, double radius, Rgba c) {
    radius = std::min({radius, w / 2, h / 2});
    const int x0 = std::max(clipX0_, floorInt(x)), x1 = std::min(clipX1_, ceilInt(x + w));
    const int y0 = std::max(clipY0_, floorInt(y)), y1 = std::min(clipY1_, ceilInt(y + h));
    for (int py = y0; py < y1; ++py)
        for (int px = x0; px < x1; ++px) {
            const double cx = px + 0.5, cy = py + 0.5;
            if (cx < x || cx > x + w || cy < y || cy > y + h) continue;
            // dx and dy measure how far the centre lies outside the rectangle shrunk by radius;
            // they are both nonzero only near a corner. For a 10 by 10 square at 0 with radius 4,
            // pixel (0, 0) has 3.5 and 3.5, and 24.5 > 16 leaves it out; pixel (1, 1) has 12.5 and
            // is drawn.
            const double dx = std::max({x + radius - cx, 0.0, cx - (x + w - radius)});
            const double dy = std::max({y + radius - cy, 0.0, cy - (y + h - radius)});
            if (dx * dx + dy * dy <= radius * radius) blend(px, py, c);
        }
}

void Canvas::frameRect(double x, double y, double w, double h, double radius, double thickness, Rgba c) {
    radius = std::min({radius, w / 2, h / 2});
    // Taking the thickness off the radius keeps both arcs on the same centre, so the band is
    // equally wide around the corners.
    const double inner = std::max(0.0, radius - thickness);
    auto inside = [](double cx, double cy, double x, double y, double w, double h, double r) {
        if (cx < x || cx > x + w || cy < y || cy > y + h) return false;
        const double dx = std::max({x + r - cx, 0.0, cx - (x + w - r)});
        const double dy = std::max({y + r - cy, 0.0, cy - (y + h - r)});
        return dx * dx + dy * dy <= r * r;
    };
    const int x0 = std::max(clipX0_, floorInt(x)), x1 = std::min(clipX1_, ceilInt(x + w));
    const int y0 = std::max(clipY0_, floorInt(y)), y1 = std::min(clipY1_, ceilInt(y + h));
    for (int py = y0; py < y1; ++py)
        for (int px = x0; px < x1; ++px) {
            const double cx = px + 0.5, cy = py + 0.5;
            // When the thickness exceeds half the width or height, the inner rectangle has a
            // negative size, contains no point, and the frame comes out solid.
            if (inside(cx, cy, x, y, w, h, radius) &&
                !inside(cx, cy, x + thickness, y + thickness, w - 2 * thickness, h - 2 * thickness, inner))
                blend(px, py, c);
        }
}

void Canvas::fillEllipse(double cx, double cy, double rx, double ry, Rgba c) {
    if (rx <= 0 || ry <= 0) return;
    const int x0 = std::max(clipX0_, floorInt(cx - rx)), x1 = std::min(clipX1_, ceilInt(cx + rx));
    const int y0 = std::max(clipY0_, floorInt(cy - ry)), y1 = std::min(clipY1_, ceilInt(cy + ry));
    for (int py = y0; py < y1; ++py)
        for (int px = x0; px < x1; ++px) {
            const double dx = (px + 0.5 - cx) / rx, dy = (py + 0.5 - cy) / ry;
            if (dx * dx + dy * dy <= 1.0) blend(px, py, c);
        }
}

// Compares squared distances, so no root is needed; an inner radius of 0 gives a full disc.
void Canvas::ring(double cx, double cy, double inner, double outer, Rgba c) {
    if (outer <= 0) return;
    const int x0 = std::max(clipX0_, floorInt(cx - outer)), x1 = std::min(clipX1_, ceilInt(cx + outer));
    const int y0 = std::max(clipY0_, floorInt(cy - outer)), y1 = std::min(clipY1_, ceilInt(cy + outer));
    for (int py = y0; py < y1; ++py)
        for (int px = x0; px < x1; ++px) {
            const double dx = px + 0.5 - cx, dy = py + 0.5 - cy, d2 = dx * dx + dy * dy;
            if (d2 <= outer * outer && d2 >= inner * inner) blend(px, py, c);
        }
}

void Canvas::line(double x0, double y0, double x1, double y1, double thickness, Rgba c) {
    const double r = thickness / 2;
    const int bx0 = std::max(clipX0_, floorInt(std::min(x0, x1) - r)),
              bx1 = std::min(clipX1_, ceilInt(std::max(x0, x1) + r));
    const int by0 = std::max(clipY0_, floorInt(std::min(y0, y1) - r)),
              by1 = std::min(clipY1_, ceilInt(std::max(y0, y1) + r));
    const double vx = x1 - x0, vy = y1 - y0, len2 = vx * vx + vy * vy;
    for (int py = by0; py < by1; ++py)
        for (int px = bx0; px < bx1; ++px) {
            const double qx = px + 0.5 - x0, qy = py + 0.5 - y0;
            // t is the nearest point along the segment, from 0 to 1. Clamping it gives round ends
            // that reach thickness / 2 past the end points, and a segment of zero length becomes a
            // dot.
            const double t = len2 > 0 ? std::clamp((qx * vx + qy * vy) / len2, 0.0, 1.0) : 0.0;
            const double dx = qx - t * vx, dy = qy - t * vy;
            if (dx * dx + dy * dy <= r * r) blend(px, py, c);
        }
}

void Canvas::fillPolygon(const std::vector<Point>& points, Rgba c) {
    if (points.size() < 3) return;
    double minY = points[0].y, maxY = points[0].y;
    for (const auto& p : points) minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    const int y0 = std::max(clipY0_, floorInt(minY)), y1 = std::min(clipY1_, ceilInt(maxY));
    std::vector<double> xs;
    for (int py = y0; py < y1; ++py) {
        const double sy = py + 0.5;
        xs.clear();
        for (std::size_t i = 0; i < points.size(); ++i) {
            const Point& a = points[i];
            const Point& b = points[(i + 1) % points.size()];
            // Counting one end of an edge but not the other makes a vertex lying on the scanline
            // count once where the outline passes through it. Horizontal edges never match, so the
            // division by b.y - a.y is never by zero.
            if ((a.y <= sy && b.y > sy) || (b.y <= sy && a.y > sy))
                xs.push_back(a.x + (sy - a.y) / (b.y - a.y) * (b.x - a.x));
        }
        // Sorted crossings are filled in pairs, the even-odd rule, so doubly covered areas of a
        // self-crossing outline stay empty. For the triangle (0,0), (4,0), (0,4), row 0 crosses at
        // 0 and 3.5 and fills columns 0 to 2.
        std::sort(xs.begin(), xs.end());
        for (std::size_t i = 0; i + 1 < xs.size(); i += 2) {
            const int px0 = std::max(clipX0_, ceilInt(xs[i] - 0.5)),
                      px1 = std::min(clipX1_, ceilInt(xs[i + 1] - 0.5));
            for (int px = px0; px < px1; ++px) blend(px, py, c);
        }
    }
}

void Canvas::glow(double cx, double cy, double r, Rgba c) {
    if (r <= 0) return;
    const int x0 = std::max(clipX0_, floorInt(cx - r)), x1 = std::min(clipX1_, ceilInt(cx + r));
    const int y0 = std::max(clipY0_, floorInt(cy - r)), y1 = std::min(clipY1_, ceilInt(cy + r));
    for (int py = y0; py < y1; ++py)
        for (int px = x0; px < x1; ++px) {
            const double dx = px + 0.5 - cx, dy = py + 0.5 - cy, d = std::sqrt(dx * dx + dy * dy) / r;
            // Alpha falls with the square of the distance left to the rim: a colour of alpha 200
            // has 50 halfway out.
            if (d < 1.0) blend(px, py, withAlpha(c, c.a * (1 - d) * (1 - d)));
        }
}

void Canvas::gradientRect(double x, double y, double w, double h, Rgba top, Rgba bottom) {
    const int y0 = std::max(clipY0_, ceilInt(y - 0.5)), y1 = std::min(clipY1_, ceilInt(y + h - 0.5));
    // Each row is a fillRect of height 1 at a whole y, which covers exactly that row. With y = 10
    // and h = 5, rows 10 to 14 get fractions 0 to 1; the h > 1 test avoids dividing by zero.
    for (int py = y0; py < y1; ++py) fillRect(x, py, w, 1, mix(top, bottom, h > 1 ? (py - y) / (h - 1) : 0));
}

void Canvas::draw(const Canvas& src, double cx, double cy, double scale, double degrees, bool mirror) {
    const double rad = degrees * 3.14159265358979323846 / 180.0, cs = std::cos(rad), sn = std::sin(rad);
    // Half the diagonal of the scaled source, so the box holds the picture at any angle.
    const double hw = src.width() * scale / 2, hh = src.height() * scale / 2,
                 reach = std::sqrt(hw * hw + hh * hh);
    const int x0 = std::max(clipX0_, floorInt(cx - reach)), x1 = std::min(clipX1_, ceilInt(cx + reach));
    const int y0 = std::max(clipY0_, floorInt(cy - reach)), y1 = std::min(clipY1_, ceilInt(cy + reach));
    for (int py = y0; py < y1; ++py)
        for (int px = x0; px < x1; ++px) {
            const double dx = px + 0.5 - cx, dy = py + 0.5 - cy;
            // Undo the clockwise turn (y points down, so clockwise is the usual positive angle).
            double ux = (dx * cs + dy * sn) / scale, uy = (-dx * sn + dy * cs) / scale;
            // Flipping after the turn is undone mirrors the source about its own vertical axis,
            // whatever the angle.
            if (mirror) ux = -ux;
            // Working back from each target pixel to the nearest source pixel leaves no holes when
            // enlarging. At scale 2, a centre 3 to the right in a source 4 wide gives 1.5 + 2 =
            // 3.5, column 3.
            const int sx = floorInt(ux + src.width() / 2.0), sy = floorInt(uy + src.height() / 2.0);
            if (sx < 0 || sy < 0 || sx >= src.width() || sy >= src.height()) continue;
            blend(px, py, src.at(sx, sy));
        }
}

void Canvas::outline(Rgba c) {
    // Tests run on a copy, or pixels just outlined would count as shape and the line would spread.
    std::vector<Rgba> copy = pixels_;
    auto opaque = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < width_ && y < height_ &&
               copy[static_cast<std::size_t>(y) * width_ + x].a > 96;
    };
    // Colours pixels of alpha 96 or less that have a more opaque neighbour left, right, above or
    // below; diagonals do not count, so a lone pixel gets four outline pixels. Neighbours outside
    // the clip still count, those off the canvas do not.
    for (int y = clipY0_; y < clipY1_; ++y)
        for (int x = clipX0_; x < clipX1_; ++x)
            if (!opaque(x, y) &&
                (opaque(x - 1, y) || opaque(x + 1, y) || opaque(x, y - 1) || opaque(x, y + 1)))
                blend(x, y, c);
}

}  // namespace assetgen
