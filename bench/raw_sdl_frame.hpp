/*
 * Draws one fixed, crowded battle frame into a memory surface through SDL's software renderer. The
 * constructor does the costly work once: it loads the pictures, mirrors the unit sheet, bakes the
 * turned effects, sorts the units and renders the first damage numbers. After that draw() does
 * little more than copy textures from back to front, and changeSomeLabels() swaps some number
 * pictures between frames. The constructor reports failure through ok(), so a caller checks that
 * before calling either of them.
 */
#pragma once
// The busiest frame drawn by a plain SDL program with the best texture choices it can make: the
// yardstick of the game's software renderer.
//
// Everything in the software renderer's own format (ARGB8888 target and textures), mirrored unit
// cells cut from a sheet mirrored once, effects rotated and scaled once into their own textures,
// and each damage number one picture with its outline already under the fill.

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>
#include <vector>

#include "busy_frame_layout.hpp"

namespace bench {

class RawSdlFrame {
  public:
    RawSdlFrame(const std::string& unitSheet, const std::string& monster, const std::string& effect,
                const std::string& font) {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, kFrameWidth, kFrameHeight, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
        // SDL_ttf is started here if nothing has started it yet, and it stays running after this
        // object is gone. An early return leaves ok_ false, and the destructor releases the
        // members made so far.
        if (!renderer_ || (TTF_WasInit() == 0 && TTF_Init() != 0)) return;
        fill_ = TTF_OpenFont(font.c_str(), static_cast<int>(kLabelPoints));
        // The same font is opened twice because the outline width is a state of the font handle.
        // With one handle it would have to be switched twice per number, and each switch throws
        // away the cached glyphs.
        outline_ = TTF_OpenFont(font.c_str(), static_cast<int>(kLabelPoints));
        if (!fill_ || !outline_) return;
        TTF_SetFontOutline(outline_, kLabelOutline);

        SDL_Surface* sheet = load(unitSheet);
        // The mirrored copy has to be made before texture(sheet), which frees the surface it is
        // given.
        SDL_Surface* mirrored = sheet ? mirror(sheet) : nullptr;
        sheet_ = texture(sheet);
        mirroredSheet_ = texture(mirrored);
        monster_ = texture(load(monster));
        SDL_Texture* effectPicture = texture(load(effect));
        if (!sheet_ || !mirroredSheet_ || !monster_ || !effectPicture) return;
        for (int i = 0; i < kEffects; ++i) effects_.push_back(rotated(effectPicture, i));
        SDL_DestroyTexture(effectPicture);
        // rotated() leaves the renderer aimed at the texture it made last. Null aims it at the
        // surface again; without this draw() would paint into the last effect.
        SDL_SetRenderTarget(renderer_, nullptr);

        unitOrder_.resize(kUnits);
        std::iota(unitOrder_.begin(), unitOrder_.end(), 0);
        // unitZ repeats every 100 units, so ten units share each depth. The stable sort keeps them
        // in index order: 0, 100, 200 and so on up to 900 come first, all with depth 1.
        std::stable_sort(unitOrder_.begin(), unitOrder_.end(),
                         [](int a, int b) { return unitZ(a) < unitZ(b); });
        for (int i = 0; i < kLabels; ++i) labels_.push_back(label(firstLabelText(i)));
        ok_ = true;
    }
    // Textures belong to the renderer and the renderer draws on the surface, so they are released
    // in that order.
    ~RawSdlFrame() {
        for (Picture& p : labels_) SDL_DestroyTexture(p.texture);
        for (Picture& p : effects_) SDL_DestroyTexture(p.texture);
        for (SDL_Texture* t : {sheet_, mirroredSheet_, monster_})
            if (t) SDL_DestroyTexture(t);
        if (fill_) TTF_CloseFont(fill_);
        if (outline_) TTF_CloseFont(outline_);
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (surface_) SDL_FreeSurface(surface_);
    }
    // The handles have one owner; a copy would destroy the same textures, fonts and renderer a
    // second time.
    RawSdlFrame(const RawSdlFrame&) = delete;
    RawSdlFrame& operator=(const RawSdlFrame&) = delete;

    bool ok() const { return ok_; }

    // The damage numbers that turn over in one frame get new pictures.
    void changeSomeLabels() {
        // The counter runs on from frame to frame. With 30 changes a frame and 300 labels, the
        // first call replaces labels 0 to 29, the tenth 270 to 299, and the eleventh starts again
        // at 0.
        for (int i = 0; i < kLabelsChangedPerFrame; ++i, ++changes_) {
            Picture& p = labels_[static_cast<std::size_t>(turnedOverLabel(changes_))];
            SDL_DestroyTexture(p.texture);
            p = label(turnedOverText(changes_));
        }
    }

    void draw() {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        for (int i : unitOrder_) {
            const Placement at = unitAt(i);
            // Mirroring the whole sheet also reverses the order of its cells, so cell c is found
            // at 3 - c. Unit 2 is mirrored and uses cell 2, which is cut from cell 1 of the
            // mirrored sheet, at x = 64.
            const int cell = unitMirrored(i) ? kSheetCells - 1 - unitCell(i) : unitCell(i);
            const SDL_Rect src{cell * kCellSide, 0, kCellSide, kCellSide};
            const SDL_Rect dst = centredAt(at, kCellSide, kCellSide);
            SDL_RenderCopy(renderer_, unitMirrored(i) ? mirroredSheet_ : sheet_, &src, &dst);
        }
        for (int i = 0; i < kMonsters; ++i) {
            // All monsters share one texture and opacity is a state of that texture, so it is set
            // before each copy. The values run from 155 to 242 and fit a byte.
            SDL_SetTextureAlphaMod(monster_, monsterOpacity(i));
            const SDL_Rect dst = centredAt(monsterAt(i), kMonsterSide, kMonsterSide);
            SDL_RenderCopy(renderer_, monster_, nullptr, &dst);
        }
        for (int i = 0; i < kEffects; ++i) {
            const SDL_Rect dst = centredAt(effectAt(i), effects_[static_cast<std::size_t>(i)].w,
                                           effects_[static_cast<std::size_t>(i)].h);
            SDL_RenderCopy(renderer_, effects_[static_cast<std::size_t>(i)].texture, nullptr, &dst);
        }
        for (int i = 0; i < kLabels; ++i) {
            const Picture& p = labels_[static_cast<std::size_t>(i)];
            const SDL_Rect dst = centredAt(labelAt(i), p.w, p.h);
            SDL_RenderCopy(renderer_, p.texture, nullptr, &dst);
        }
        // SDL may queue the copies. There is no present call here, so the flush is what makes the
        // pixels get drawn within this call, and within the time measured.
        SDL_RenderFlush(renderer_);
    }

  private:
    // The size is kept beside the texture so that draw() need not query it. A label that could not
    // be rendered keeps a null texture and size 0.
    struct Picture {
        SDL_Texture* texture = nullptr;
        int w = 0;
        int h = 0;
    };

    // Turns a centre measured from the bottom left into SDL's rectangle measured from the top
    // left, rounded to whole pixels. Monster 0 at (60, 500) with side 120 gets x = 60 - 60 = 0 and
    // y = 1136 - 500 - 60 = 576.
    static SDL_Rect centredAt(Placement at, int w, int h) {
        return {static_cast<int>(std::lround(at.x - static_cast<float>(w) / 2)),
                static_cast<int>(
                    std::lround(static_cast<float>(kFrameHeight) - at.y - static_cast<float>(h) / 2)),
                w, h};
    }

    // Returns a surface the caller owns, or null if the file can't be read or converted.
    static SDL_Surface* load(const std::string& file) {
        SDL_Surface* loaded = IMG_Load(file.c_str());
        SDL_Surface* native =
            loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
        SDL_FreeSurface(loaded);
        return native;
    }

    // Expects 32-bit pixels, as load() delivers. Rows are stepped by pitch in bytes, since a row
    // may be padded beyond its width, and the two surfaces need not have the same pitch.
    static SDL_Surface* mirror(SDL_Surface* s) {
        SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, s->w, s->h, 32, SDL_PIXELFORMAT_ARGB8888);
        for (int y = 0; y < s->h; ++y) {
            const auto* from =
                reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
            auto* to = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + y * out->pitch);
            std::reverse_copy(from, from + s->w, to);
        }
        return out;
    }

    // Makes a texture of a surface and frees the surface.
    SDL_Texture* texture(SDL_Surface* s) {
        if (!s) return nullptr;
        SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, s);
        SDL_FreeSurface(s);
        if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        return t;
    }

    // The i-th effect turned and scaled once into a texture of its own, drawn added.
    Picture rotated(SDL_Texture* effect, int i) {
        // The box is the upright square that just holds the turned picture, side * (|cos| + |sin|)
        // rounded up. Effect 0 has side 192 * 0.8 = 153.6 and no turn, so 154; effect 1 has side
        // 172.8 turned by 7 degrees, so 193.
        const double side = kEffectSide * static_cast<double>(effectScale(i));
        const double r = effectRotation(i) * 3.14159265358979323846 / 180.0;
        const int box = static_cast<int>(std::ceil(side * (std::fabs(std::cos(r)) + std::fabs(std::sin(r)))));
        Picture p{SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, box, box),
                  box, box};
        SDL_SetRenderTarget(renderer_, p.texture);
        // The corners outside the turned picture must be fully transparent, so that they add
        // nothing to the frame.
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
        SDL_RenderClear(renderer_);
        // The effect is written with its own colour and alpha. Blending it here would multiply the
        // colour by alpha once now and again when the result is added to the frame, leaving it too
        // dark.
        SDL_SetTextureBlendMode(effect, SDL_BLENDMODE_NONE);
        const SDL_FRect dst{static_cast<float>((box - side) / 2), static_cast<float>((box - side) / 2),
                            static_cast<float>(side), static_cast<float>(side)};
        SDL_RenderCopyExF(renderer_, effect, nullptr, &dst, effectRotation(i), nullptr, SDL_FLIP_NONE);
        SDL_SetTextureBlendMode(p.texture, SDL_BLENDMODE_ADD);
        return p;
    }

    // A damage number as one picture: black outline glyphs with the white fill over them.
    Picture label(const std::string& text) {
        const SDL_Color black{0, 0, 0, 255};
        const SDL_Color white{255, 255, 255, 255};
        SDL_Surface* edge = TTF_RenderUTF8_Blended(outline_, text.c_str(), black);
        SDL_Surface* glyphs = TTF_RenderUTF8_Blended(fill_, text.c_str(), white);
        Picture p;
        if (edge && glyphs) {
            // The outline font's picture is wider by the outline on every side, so the fill starts
            // 4 pixels in from the left and the top to sit in the middle of it.
            SDL_Rect at{kLabelOutline, kLabelOutline, glyphs->w, glyphs->h};
            SDL_BlitSurface(glyphs, nullptr, edge, &at);
            p.w = edge->w;
            p.h = edge->h;
            p.texture = texture(edge);
            // texture() has already freed this surface; clearing the pointer keeps the cleanup
            // below from freeing it again.
            edge = nullptr;
        }
        if (edge) SDL_FreeSurface(edge);
        if (glyphs) SDL_FreeSurface(glyphs);
        return p;
    }

    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    TTF_Font* fill_ = nullptr;
    TTF_Font* outline_ = nullptr;
    SDL_Texture* sheet_ = nullptr;
    SDL_Texture* mirroredSheet_ = nullptr;
    SDL_Texture* monster_ = nullptr;
    std::vector<Picture> effects_;
    std::vector<Picture> labels_;
    std::vector<int> unitOrder_;
    long changes_ = 0;
    bool ok_ = false;
};

}  // namespace bench
