#pragma once
// Where the how-to pages put their pictures and captions; the pack's test reads the caption boxes.

namespace assetgen {

struct PageBox {
    int x, y, w, h;
};

// A page is a title strip, then two panels, each a picture above a caption of up to two lines.
constexpr PageBox kHowtoTitle{24, 22, 512, 60};
constexpr PageBox kHowtoPictures[2] = {{24, 92, 512, 206}, {24, 398, 512, 206}};
constexpr PageBox kHowtoCaptions[2] = {{24, 302, 512, 88}, {24, 608, 512, 88}};

}  // namespace assetgen
