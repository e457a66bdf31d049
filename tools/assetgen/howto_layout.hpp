#pragma once
// Where the how-to pages put their pictures and captions; the pack's test reads the caption boxes.

namespace assetgen {

struct PageBox {
    int x, y, w, h;
};

// A page is a title strip, then two panels, each a picture above a caption of up to two lines. The
// game stands the page 60 above the field's centre line: in the short 640 x 960 frame the status
// bar covers its top 115 rows and, in both frames, the menu buttons its bottom 30, so everything
// that explains sits between.
constexpr PageBox kHowtoTitle{24, 118, 512, 48};
constexpr PageBox kHowtoPictures[2] = {{24, 172, 512, 160}, {24, 426, 512, 160}};
constexpr PageBox kHowtoCaptions[2] = {{24, 336, 512, 84}, {24, 590, 512, 84}};

}  // namespace assetgen
