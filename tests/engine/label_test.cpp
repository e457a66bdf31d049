// Labels: the version a renderer keys its texture on, and the size they report.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

#include "engine/label.hpp"

namespace {

using engine::Label;
using engine::Size;

// The version a label has after setup is compared with the one after change runs; rises tells
// whether it must be higher. PrintTo makes gtest name the case in its messages instead of dumping
// the struct's bytes.
struct ChangeCase {
    const char* name;
    std::function<void(Label&)> change;
    bool rises;
    friend void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }
};

class LabelVersionTest : public ::testing::TestWithParam<ChangeCase> {};

// Each case starts from one known label, so a setter given the value it already holds can be told
// from a real change. The outline is set first for that reason: same_outline repeats black at
// width 4.
TEST_P(LabelVersionTest, RisesExactlyWhenThePictureWouldChange) {
    auto label = Label::create(" 12 ", "PixelMplus10-Regular", 20);
    label->setOutline(engine::colors::black, 4);
    // Read after the setup, so that the outline just set does not count as the case's own change.
    const auto before = label->version();
    GetParam().change(*label);
    EXPECT_EQ(label->version() > before, GetParam().rises);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, LabelVersionTest,
    ::testing::Values(
        ChangeCase{"new_text", [](Label& l) { l.setText(" 13 "); }, true},
        ChangeCase{"same_text", [](Label& l) { l.setText(" 12 "); }, false},
        // Only the viewed characters count, not what follows them in the buffer.
        ChangeCase{"same_text_viewed", [](Label& l) { l.setText(std::string_view(" 12 34", 4)); }, false},
        ChangeCase{"longer_text_viewed", [](Label& l) { l.setText(std::string_view(" 12 34", 6)); }, true},
        ChangeCase{"new_font", [](Label& l) { l.setFont("Other"); }, true},
        ChangeCase{"same_font", [](Label& l) { l.setFont("PixelMplus10-Regular"); }, false},
        ChangeCase{"new_size", [](Label& l) { l.setPointSize(24); }, true},
        ChangeCase{"same_size", [](Label& l) { l.setPointSize(20); }, false},
        ChangeCase{"outline_width", [](Label& l) { l.setOutline(engine::colors::black, 2); }, true},
        ChangeCase{"outline_colour", [](Label& l) { l.setOutline(engine::colors::white, 4); }, true},
        ChangeCase{"same_outline", [](Label& l) { l.setOutline(engine::colors::black, 4); }, false},
        // Colour is applied at drawing time, not baked into the picture.
        ChangeCase{"colour", [](Label& l) { l.setColor(engine::colors::gray); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct SizeCase {
    const char* name;
    const char* text;
    Size expected;
    friend void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.name; }
};

class LabelEstimateTest : public ::testing::TestWithParam<SizeCase> {};

// Relies on no measurer being set. ASCII characters count half the point size and wide ones all of
// it: " 金a " at 20 gives 10 + 20 + 10 + 10 = 50. The longest line sets the width and each line
// adds 20 of height; empty text still has one line's height.
TEST_P(LabelEstimateTest, WithoutAMeasurerEstimatesFromTheCharacters) {
    EXPECT_EQ(Label::create(GetParam().text, "F", 20)->contentSize(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Texts, LabelEstimateTest,
                         ::testing::Values(SizeCase{"ascii", " ab ", {40, 20}},
                                           SizeCase{"wide", "金币", {40, 20}},
                                           SizeCase{"mixed", " 金a ", {50, 20}},
                                           SizeCase{"lines", "ab\ncdef", {40, 40}},
                                           SizeCase{"empty", "", {0, 20}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The measurer is shared by all labels. This one returns numbers no estimate would give: 10 * 3
// and 4 characters make (30, 4).
TEST(Label, MeasurerDecidesTheSizeAndFollowsEveryChange) {
    Label::setMeasurer(
        [](const Label& l) { return Size(l.pointSize() * 3, static_cast<float>(l.text().size())); });
    auto label = Label::create("abcd", "F", 10);
    EXPECT_EQ(label->contentSize(), Size(30, 4));
    label->setText("ab");
    label->setPointSize(2);
    // The size was already read once, so a result kept from then would still be (30, 4); both
    // setters must show in it.
    EXPECT_EQ(label->contentSize(), Size(6, 2));
    // Without this the measurer would stay set for later tests in the process, and the estimate
    // cases would fail.
    Label::setMeasurer({});
}

TEST(Label, BadPointSizeBecomesZero) {
    auto label = Label::create("a", "F", -3);
    EXPECT_EQ(label->pointSize(), 0);
    // NaN compares false with everything, so a plain test for a negative size would let it
    // through.
    label->setPointSize(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(label->pointSize(), 0);
}

}  // namespace
