// Looking up a picture's drawing rule by the style word of its manifest line.

#include "styles.hpp"

namespace assetgen {

// Turns a style word into the function that draws it by walking a small table and comparing names
// exactly, case included, so a new style needs a row here beside its declaration in the header.
PictureStyle findPictureStyle(const std::string& style) {
    struct Named {
        const char* name;
        PictureStyle draw;
    };
    // Built on the first call and shared by later ones; the rows hold plain function pointers, so
    // nothing is drawn during the lookup.
    static const Named styles[] = {
        {"unit_sheet", drawUnitSheet},
        {"unit_portrait", drawUnitPortrait},
        {"unit_cutin", drawUnitCutin},
        {"unit_plate", drawUnitPlate},
        {"monster", drawMonster},
        {"maou", drawMaou},
        {"effect", drawEffect},
        {"bow", drawBow},
        {"arrow", drawArrow},
        {"white", drawWhite},
        {"plate", drawPlate},
        {"frame", drawFrame},
        {"button", drawButton},
        {"round_button", drawRoundButton},
        {"coin", drawCoin},
        {"next_arrow", drawNextArrow},
        {"chests", drawChests},
        {"emblem", drawEmblem},
        {"ripple", drawRipple},
        {"badge", drawBadge},
        {"field", drawField},
        {"landscape", drawLandscape},
        {"howto", drawHowto},
        {"icon_sheet", drawIconSheet},
    };
    for (const auto& s : styles)
        if (style == s.name) return s.draw;
    // The caller has to test for this before calling the result.
    return nullptr;
}

}  // namespace assetgen
