// The one label placement on small drawings made by hand: a label takes its
// preferred side when it is free, the nearest free place when it is not,
// stands off with a leader that crosses no text when everything near is
// taken, never meets a label placed before it, and says so when nothing is
// free at all.
#include <gtest/gtest.h>

#include <cmath>

#include "pimol/pictures/label_placement.h"

namespace {

using pimol::Box;
using pimol::LabelPlacer;
using pimol::Point;
using pimol::Stroke;

const Box FRAME{0, 0, 400, 400};
const Point ANCHOR{200, 200};
constexpr double WIDTH = 40, HEIGHT = 12;

double distanceTo(const Box& box, Point p) {
    const double dx = std::max({box.left - p.x, 0.0, p.x - box.right});
    const double dy = std::max({box.top - p.y, 0.0, p.y - box.bottom});
    return std::hypot(dx, dy);
}

TEST(LabelPlacement, StandsAtItsGapOnTheSideItPrefersWhenThatIsFree) {
    for (const Point toward : {Point{1, 0}, Point{-1, 0}, Point{0, 1}, Point{0, -1}}) {
        LabelPlacer placer(FRAME, {});
        const pimol::PlacedLabel placed = placer.place({ANCHOR, WIDTH, HEIGHT, toward, 3});
        EXPECT_TRUE(placed.free);
        EXPECT_FALSE(placed.leader);
        EXPECT_NEAR(distanceTo(placed.box, ANCHOR), 3, 1e-9) << toward.x << ", " << toward.y;
        const Point centre = placed.box.centre();
        EXPECT_GT((centre.x - ANCHOR.x) * toward.x + (centre.y - ANCHOR.y) * toward.y, 0);
        EXPECT_NEAR(placed.box.width(), WIDTH, 1e-9);
        EXPECT_NEAR(placed.box.height(), HEIGHT, 1e-9);
    }
}

// A bond through the anchor across the preferred side, and a text where the label would go next:
// the label keeps off both, and near.
TEST(LabelPlacement, KeepsOffTheDrawingsStrokesAndTexts) {
    pimol::Occupied drawn;
    drawn.strokes.push_back({{200, 150}, {200, 250}, 2});  // a bond up and down through the anchor
    drawn.strokes.push_back({{200, 200}, {260, 200}, 2});  // one to the right
    drawn.boxes.push_back({205, 170, 240, 196});           // a text in the upper right
    LabelPlacer placer(FRAME, drawn);
    const pimol::PlacedLabel placed = placer.place({ANCHOR, WIDTH, HEIGHT, {1, 0}, 3});
    EXPECT_TRUE(placed.free);
    for (const Stroke& stroke : drawn.strokes) EXPECT_FALSE(pimol::strokeMeetsBox(stroke, placed.box));
    EXPECT_FALSE(pimol::boxesMeet(drawn.boxes[0], placed.box));
    EXPECT_LT(distanceTo(placed.box, ANCHOR), 20);
    EXPECT_GT(placed.box.centre().y, ANCHOR.y) << "the lower right is the free quarter nearest the side preferred";
}

// Texts all round the anchor: the label stands beyond them, joined by a leader
// that starts by the anchor, ends on the label's box and crosses no text.
TEST(LabelPlacement, StandsOffWithALeaderWhenEverythingNearIsTaken) {
    pimol::Occupied drawn;
    for (double dx = -60; dx <= 60; dx += 20)
        for (double dy = -40; dy <= 40; dy += 16)
            if (std::abs(dx) > 0 || std::abs(dy) > 0) drawn.boxes.push_back({200 + dx - 9, 200 + dy - 7, 200 + dx + 9, 200 + dy + 7});
    LabelPlacer placer(FRAME, drawn);
    const pimol::PlacedLabel placed = placer.place({ANCHOR, WIDTH, HEIGHT, {1, 0}, 3});
    EXPECT_TRUE(placed.free);
    ASSERT_TRUE(placed.leader);
    EXPECT_LT(std::hypot(placed.leader->from.x - ANCHOR.x, placed.leader->from.y - ANCHOR.y), 10);
    EXPECT_LT(distanceTo(placed.box, placed.leader->to), 3) << "it ends just short of the label";
    for (const Box& box : drawn.boxes) {
        EXPECT_FALSE(pimol::boxesMeet(box, placed.box));
        EXPECT_FALSE(pimol::strokeMeetsBox(*placed.leader, box));
    }
}

TEST(LabelPlacement, ALabelNeverMeetsOnePlacedBeforeIt) {
    LabelPlacer placer(FRAME, {});
    std::vector<Box> placed;
    for (int k = 0; k < 8; ++k) {
        const pimol::PlacedLabel label = placer.place({ANCHOR, WIDTH, HEIGHT, {0, -1}, 2});
        ASSERT_TRUE(label.free) << "label " << k;
        for (const Box& before : placed) EXPECT_FALSE(pimol::boxesMeet(before, label.box)) << "label " << k;
        EXPECT_GE(label.box.left, FRAME.left);
        EXPECT_LE(label.box.right, FRAME.right);
        placed.push_back(label.box);
    }
}

TEST(LabelPlacement, SaysSoWhenNoPlaceIsFree) {
    LabelPlacer placer(FRAME, {{{0, 0, 400, 400}}, {}});
    EXPECT_FALSE(placer.place({ANCHOR, WIDTH, HEIGHT, {1, 0}, 3}).free);
}

TEST(LabelPlacement, StrokesMeetBoxesAndCrossEachOtherAsDrawn) {
    const Box box{10, 10, 20, 20};
    const struct {
        Stroke stroke;
        bool meets;
    } strokes[] = {
        {{{0, 15}, {30, 15}, 1}, true},     // straight through
        {{{0, 0}, {30, 30}, 1}, true},      // corner to corner
        {{{0, 8}, {30, 8}, 1}, false},      // 2 px above, half a pixel wide
        {{{0, 8}, {30, 8}, 5}, true},       // as wide as to reach it
        {{{22, 0}, {40, 18}, 1}, false},    // past the corner
        {{{12, 12}, {14, 14}, 1}, true},    // wholly inside
    };
    for (const auto& c : strokes)
        EXPECT_EQ(pimol::strokeMeetsBox(c.stroke, box), c.meets)
            << c.stroke.from.x << "," << c.stroke.from.y << " to " << c.stroke.to.x << "," << c.stroke.to.y;
    EXPECT_TRUE(pimol::segmentsCross({0, 0}, {10, 10}, {0, 10}, {10, 0}));
    EXPECT_FALSE(pimol::segmentsCross({0, 0}, {10, 10}, {10, 10}, {20, 0})) << "two bonds of one atom";
    EXPECT_FALSE(pimol::segmentsCross({0, 0}, {10, 0}, {0, 1}, {10, 1}));
    EXPECT_TRUE(pimol::segmentsCross({0, 0}, {10, 0}, {5, 0}, {5, 5})) << "an end on the other's line";
}

}  // namespace
