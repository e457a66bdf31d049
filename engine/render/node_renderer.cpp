// Drawing the node tree with one SDL renderer: transforms, blending, pictures and text.

#include "engine/render/node_renderer.hpp"

#include <SDL.h>

#include <array>
#include <cmath>
#include <numbers>
#include <utility>

#include "engine/director.hpp"
#include "engine/label.hpp"
#include "engine/render/exact_blend.hpp"
#include "engine/sprite.hpp"

namespace engine::render {

namespace {

// Angles this close to a quarter turn are drawn as the quarter turn: exact rotations keep
// pixel-aligned pictures crisp and let SDL take its fast paths.
constexpr double kAngleSnapDegrees = 1e-3;
// Sides this close to perpendicular count as a rectangle rather than a skewed one.
constexpr float kSkewTolerance = 1e-4f;
// Copies placed farther out than this many pixels are a broken transform, left to SDL.
constexpr float kMaxPlace = 1e7f;
// How often label pictures of labels that died are dropped.
constexpr std::uint64_t kSweepEveryFrames = 300;

double snapAngle(double degrees) {
    const double quarter = std::round(degrees / 90.0) * 90.0;
    return std::fabs(degrees - quarter) < kAngleSnapDegrees ? quarter : degrees;
}

float length(Vec2 v) {
    return std::hypot(v.x, v.y);
}

}  // namespace

NodeRenderer::NodeRenderer(SDL_Renderer* renderer, Assets& assets)
    : renderer_(renderer), textures_(renderer, assets), labels_(renderer, assets) {}

void NodeRenderer::prepareTurnedPictures(std::uint32_t outputFormat, std::uint32_t copyFormat) {
    turned_ = std::make_unique<TurnedCells>(renderer_, outputFormat);
    copies_ = std::make_unique<TurnedCopies>(renderer_, copyFormat);
}

void NodeRenderer::blendInto(SDL_Surface* output) {
    output_ = output;
    if (!output_) return;
    labels_.keepPixels();
    textures_.keepPixels();
    if (turned_) turned_->blendInto(output_);
}

Size NodeRenderer::outputSize() const {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) return {};
    return {static_cast<float>(w), static_cast<float>(h)};
}

void NodeRenderer::drawFrame(const Director& director) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    const Letterbox box(director.designSize(), outputSize());
    if (const ScenePtr& scene = director.sceneToDraw()) drawTree(*scene, box);
    drawVeil(box, director.fadeDarkness());
    if (turned_) turned_->endFrame();
    if (copies_) copies_->endFrame();
    if (++framesDrawn_ % kSweepEveryFrames == 0) labels_.sweep();
}

void NodeRenderer::drawTree(const Node& root, const Letterbox& box) {
    if (box.scale() <= 0) return;
    clip_ = box.viewportPixels();
    SDL_RenderSetClipRect(renderer_, &clip_);
    visit(root, box.designToPixels());
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void NodeRenderer::drawVeil(const Letterbox& box, float darkness) {
    if (!(darkness > 0)) return;
    const float alpha = darkness >= 1 ? 255.0f : darkness * 255.0f;
    const SDL_Rect area = box.viewportPixels();
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, static_cast<Uint8>(std::lround(alpha)));
    SDL_RenderFillRect(renderer_, &area);
}

void NodeRenderer::visit(const Node& node, const Affine& parentToPixels) {
    if (!node.isVisible()) return;
    const Affine toPixels = parentToPixels * nodeToParent(node);
    const std::vector<NodePtr>& children = node.children();
    std::size_t i = 0;
    for (; i < children.size() && children[i]->zOrder() < 0; ++i) visit(*children[i], toPixels);
    drawOwnPicture(node, toPixels);
    for (; i < children.size(); ++i) visit(*children[i], toPixels);
}

void NodeRenderer::drawOwnPicture(const Node& node, const Affine& toPixels) {
    if (const auto* sprite = dynamic_cast<const Sprite*>(&node)) {
        drawSprite(*sprite, toPixels);
    } else if (const auto* label = dynamic_cast<const Label*>(&node)) {
        drawLabel(*label, toPixels);
    }
}

void NodeRenderer::drawSprite(const Sprite& sprite, const Affine& toPixels) {
    const Size size = sprite.contentSize();
    if (size.width <= 0 || size.height <= 0) return;
    Quad quad;
    quad.texture = textures_.get(sprite.file(), &quad.pixels);
    if (!quad.texture) return;
    quad.picture = &sprite.file();
    const Rect& cut = sprite.textureRect();
    quad.srcX = static_cast<int>(std::lround(cut.origin.x));
    quad.srcY = static_cast<int>(std::lround(cut.origin.y));
    quad.srcW = static_cast<int>(std::lround(cut.size.width));
    quad.srcH = static_cast<int>(std::lround(cut.size.height));
    if (quad.srcW <= 0 || quad.srcH <= 0) {
        // No cut-out known: the whole picture.
        quad.srcX = quad.srcY = 0;
        SDL_QueryTexture(quad.texture, nullptr, nullptr, &quad.srcW, &quad.srcH);
    }
    quad.w = size.width;
    quad.h = size.height;
    quad.flipX = sprite.flipX();
    quad.flipY = sprite.flipY();
    const Color3 tint = sprite.color();
    drawQuad(quad, sprite, toPixels, tint.r, tint.g, tint.b);
}

void NodeRenderer::drawLabel(const Label& label, const Affine& toPixels) {
    const LabelTextures::Entry& text = labels_.get(label);
    if (!text.fill || text.width <= 0 || text.height <= 0) return;
    // The picture sits in the content box by the anchor: a measured label fills it exactly, an
    // estimated one keeps its alignment.
    const Size box = label.contentSize();
    const Vec2 anchor = label.anchor();
    Quad quad;
    quad.srcW = text.width;
    quad.srcH = text.height;
    quad.x = anchor.x * (box.width - static_cast<float>(text.width));
    quad.y = anchor.y * (box.height - static_cast<float>(text.height));
    quad.w = static_cast<float>(text.width);
    quad.h = static_cast<float>(text.height);
    quad.flipX = label.flipX();
    quad.flipY = label.flipY();
    if (text.outline) {
        quad.texture = text.outline;
        quad.ink = &text.outlineInk;
        quad.pixels = text.outlinePixels;
        const Color3 edge = label.outlineColor();
        drawQuad(quad, label, toPixels, edge.r, edge.g, edge.b);
    }
    quad.texture = text.fill;
    quad.ink = &text.fillInk;
    quad.pixels = text.fillPixels;
    const Color3 fill = label.color();
    drawQuad(quad, label, toPixels, fill.r, fill.g, fill.b);
}

bool NodeRenderer::blendHere(const Quad& quad, const SDL_Rect& src, const SDL_Rect& at, SDL_BlendMode blend,
                             Tint tint) {
    if (!output_ || !quad.pixels || SDL_GetRenderTarget(renderer_)) return false;
    // SDL cuts a cut-out reaching past the picture and stretches what is left over the area.
    if (src.x < 0 || src.y < 0 || src.x + src.w > quad.pixels->w || src.y + src.h > quad.pixels->h)
        return false;
    if (blend != SDL_BLENDMODE_BLEND && blend != SDL_BLENDMODE_ADD) return false;
    const Blending blending = blend == SDL_BLENDMODE_ADD ? Blending::add : Blending::alpha;
    if (!exactBlendApplies(*quad.pixels, *output_, tint, blending)) return false;
    SDL_RenderFlush(renderer_);  // what SDL still holds lands first
    exactBlend(*quad.pixels, src, *output_, at.x, at.y, clip_, tint, blending);
    return true;
}

void NodeRenderer::drawQuad(const Quad& quad, const Node& node, const Affine& toPixels, std::uint8_t r,
                            std::uint8_t g, std::uint8_t b) {
    if (node.opacity() == 0) return;  // adds nothing in either blend mode
    SDL_Texture* texture = quad.texture;
    const SDL_BlendMode blend =
        node.blendMode() == BlendMode::additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
    const SDL_ScaleMode scaling =
        node.filter() == Filter::nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;

    // Corners in output pixels; the picture's top-left pixel is the area's top-left corner.
    const Vec2 topLeft = toPixels.apply({quad.x, quad.y + quad.h});
    const Vec2 topRight = toPixels.apply({quad.x + quad.w, quad.y + quad.h});
    const Vec2 bottomLeft = toPixels.apply({quad.x, quad.y});
    const Vec2 bottomRight = toPixels.apply({quad.x + quad.w, quad.y});
    const Vec2 across = topRight - topLeft;
    const Vec2 down = bottomLeft - topLeft;
    const float lengthAcross = length(across);
    const float lengthDown = length(down);
    if (!(lengthAcross > 0) || !(lengthDown > 0)) return;  // also NaN from a bad scale

    // A rectangle mirrored by a negative scale is the same rectangle upside down, flipped back.
    int flip = (quad.flipX ? SDL_FLIP_HORIZONTAL : 0) | (quad.flipY ? SDL_FLIP_VERTICAL : 0);
    Vec2 origin = topLeft;
    Vec2 downSide = down;
    if (across.x * down.y - across.y * down.x < 0) {
        downSide = down * -1.0f;
        origin = bottomLeft;
        flip ^= SDL_FLIP_VERTICAL;
    }
    const double angle = snapAngle(std::atan2(across.y, across.x) * 180.0 / std::numbers::pi);
    const float dot = across.x * down.x + across.y * down.y;
    const bool upright = std::fmod(angle, 90.0) == 0;
    if (upright && std::fabs(dot) <= kSkewTolerance * lengthAcross * lengthDown) {
        // Quarter turns are exact copies; SDL takes its fast paths for them.
        const Vec2 centre = origin + (across + downSide) * 0.5f;
        const SDL_FRect dst{centre.x - lengthAcross / 2, centre.y - lengthDown / 2, lengthAcross, lengthDown};
        SDL_Rect src{quad.srcX, quad.srcY, quad.srcW, quad.srcH};
        // A mirrored picture drawn at its own size is a plain copy from its mirrored twin, which
        // the software renderer would otherwise make again for every draw.
        SDL_Texture* mirrored = nullptr;
        Quad twin = quad;  // the mirrored picture's own pixels, when kept
        twin.pixels = nullptr;
        if (flip != 0 && angle == 0 && quad.picture && dst.w == static_cast<float>(src.w) &&
            dst.h == static_cast<float>(src.h))
            mirrored = textures_.mirrored(*quad.picture, (flip & SDL_FLIP_HORIZONTAL) != 0,
                                          (flip & SDL_FLIP_VERTICAL) != 0, &twin.pixels);
        int tw = 0, th = 0;
        if (mirrored && SDL_QueryTexture(mirrored, nullptr, nullptr, &tw, &th) == 0 && src.x >= 0 &&
            src.y >= 0 && src.x + src.w <= tw && src.y + src.h <= th) {
            // A cut-out reaching past the picture keeps SDL's own way of mirroring what is left.
            if (flip & SDL_FLIP_HORIZONTAL) src.x = tw - src.x - src.w;
            if (flip & SDL_FLIP_VERTICAL) src.y = th - src.y - src.h;
            texture = mirrored;
        } else {
            mirrored = nullptr;
        }
        SDL_SetTextureBlendMode(texture, blend);
        SDL_SetTextureScaleMode(texture, scaling);
        SDL_SetTextureColorMod(texture, r, g, b);
        SDL_SetTextureAlphaMod(texture, node.opacity());
        if (quad.ink && turned_ && flip == 0 && angle == 0 && dst.w == static_cast<float>(src.w) &&
            dst.h == static_cast<float>(src.h)) {
            // Unstretched, the software renderer copies only the inked part, to the pixels SDL
            // would put it on (it places a copy at the whole pixel, cut toward zero): fully
            // transparent pixels blend to nothing, but its tinting blitter would still go over
            // every one of them. (A window's renderer places copies between pixels.)
            if (quad.ink->w <= 0 || quad.ink->h <= 0) return;
            const SDL_Rect inked{src.x + quad.ink->x, src.y + quad.ink->y, quad.ink->w, quad.ink->h};
            const SDL_Rect at{static_cast<int>(dst.x) + quad.ink->x, static_cast<int>(dst.y) + quad.ink->y,
                              quad.ink->w, quad.ink->h};
            if (!blendHere(quad, inked, at, blend, {r, g, b, node.opacity()}))
                SDL_RenderCopy(renderer_, texture, &inked, &at);
        } else if (flip == 0 && angle == 0 && dst.w == static_cast<float>(src.w) &&
                   dst.h == static_cast<float>(src.h) && std::fabs(dst.x) < kMaxPlace &&
                   std::fabs(dst.y) < kMaxPlace &&
                   blendHere(quad, src, {static_cast<int>(dst.x), static_cast<int>(dst.y), src.w, src.h},
                             blend, {r, g, b, node.opacity()})) {
            // An unturned copy at its own size, placed as SDL places it.
        } else if (mirrored) {
            if (!(std::fabs(dst.x) < kMaxPlace && std::fabs(dst.y) < kMaxPlace &&
                  blendHere(twin, src, {static_cast<int>(dst.x), static_cast<int>(dst.y), src.w, src.h},
                            blend, {r, g, b, node.opacity()})))
                SDL_RenderCopyF(renderer_, texture, &src, &dst);
        } else if (copies_ && (flip != 0 || angle != 0))
            copies_->draw(texture, src, dst, angle, static_cast<SDL_RendererFlip>(flip), clip_);
        else
            SDL_RenderCopyExF(renderer_, texture, &src, &dst, angle, nullptr,
                              static_cast<SDL_RendererFlip>(flip));
        return;
    }

    // Any other angle, or skewed (a rotated child of a parent scaled unevenly): two textured
    // triangles. The software renderer draws these far faster than its rotated copies.
    SDL_SetTextureBlendMode(texture, blend);
    SDL_SetTextureScaleMode(texture, scaling);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    int tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    if (tw <= 0 || th <= 0) return;
    float u0 = static_cast<float>(quad.srcX) / static_cast<float>(tw);
    float u1 = static_cast<float>(quad.srcX + quad.srcW) / static_cast<float>(tw);
    float v0 = static_cast<float>(quad.srcY) / static_cast<float>(th);
    float v1 = static_cast<float>(quad.srcY + quad.srcH) / static_cast<float>(th);
    if (quad.flipX) std::swap(u0, u1);
    if (quad.flipY) std::swap(v0, v1);
    const SDL_Color colour{r, g, b, node.opacity()};
    const std::array<SDL_Vertex, 4> corners = {{
        {{topLeft.x, topLeft.y}, colour, {u0, v0}},
        {{topRight.x, topRight.y}, colour, {u1, v0}},
        {{bottomLeft.x, bottomLeft.y}, colour, {u0, v1}},
        {{bottomRight.x, bottomRight.y}, colour, {u1, v1}},
    }};
    if (turned_) return turned_->draw(texture, corners, blend, clip_);
    static constexpr int kTriangles[6] = {0, 1, 2, 2, 1, 3};
    SDL_RenderGeometry(renderer_, texture, corners.data(), 4, kTriangles, 6);
}

}  // namespace engine::render
