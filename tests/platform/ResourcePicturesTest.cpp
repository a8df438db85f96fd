/*
 * Checks the picture lookups by id and by layout name. Every id in the runs of NumberedRuns and
 * every tile id built by TileId must load, at its listed size where one is given. Ids and names
 * with no picture must give a null pixmap. Within one tile view, the face pictures must all differ
 * from each other. In suit row 0, ranks 8 and 9 hold the standing and lying backs rather than
 * faces; the size check and the distinctness check both depend on that layout.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QSize>
#include <QString>

#include <vector>

#include "platform/ResourcePictures.h"

namespace {

// A run of picture ids and the size every one of them has; an empty size means the size is
// the drawing's own choice and only presence is checked.
struct IdRun {
    // Inclusive bounds: the test loop runs id from first up to and including last.
    int first;
    int last;
    QSize size;
    // Used only in failure messages, to say which group a failing id belongs to.
    const char* role;
};

// The runs leave gaps, such as 146, 149 and 152. IdsWithoutPictureGiveNothing checks that those
// ids give nothing.
std::vector<IdRun> NumberedRuns()
{
    return {
        {101, 102, {48, 30}, "send button, both scales"},
        {103, 120, {55, 31}, "toolbar buttons, large set"},
        {381, 398, {43, 24}, "toolbar buttons, small set"},
        {126, 129, {77, 77}, "compass turns"},
        {130, 137, {65, 30}, "dialog buttons and switches"},
        {141, 145, {50, 71}, "claim buttons: chi (three), peng"},
        {147, 148, {50, 71}, "claim buttons: kong"},
        {150, 151, {50, 71}, "claim buttons: hu"},
        {153, 154, {50, 71}, "claim buttons: pass"},
        {161, 166, {50, 56}, "dice faces"},
        {167, 176, {}, "tumbling dice"},
        {182, 190, {}, "claim words, the win word 190 included"},
        {191, 200, {85, 90}, "male avatars"},
        {401, 410, {85, 90}, "female avatars"},
        {411, 414, {55, 31}, "cover and give-up buttons"},
        {418, 420, {}, "follow-the-dealer bubbles"},
        {430, 439, {}, "kinds of win"},
        {450, 451, {55, 31}, "prop-warehouse button"},
        {600, 605, {24, 24}, "small dice"},
    };
}

// One entry per view, indexed by the view number passed to TileId. The face size applies to every
// rank except row 0 ranks 8 and 9, which use the two back sizes.
struct TileView {
    QSize face;
    QSize standingBack;
    QSize lyingBack;
};

std::vector<TileView> TileViews()
{
    return {
        {{50, 58}, {50, 77}, {38, 56}},
        {{59, 46}, {33, 66}, {50, 44}},
        {{34, 37}, {34, 50}, {33, 37}},
        {{59, 46}, {34, 66}, {50, 44}},
        {{50, 77}, {50, 77}, {38, 56}},
    };
}

// The resource id of tile picture 36 x view + 9 x suit row + rank - 1.
int TileId(int view, int row, int rank)
{
    // Example: view 1, row 2, rank 3 gives 201 + 36 + 18 + 2 = 257. The last tile, view 4 row 3
    // rank 9, gives 201 + 144 + 27 + 8 = 380, just below the small toolbar run that starts at 381.
    return 201 + 36 * view + 9 * row + rank - 1;
}

} // namespace

TEST(ResourcePictures, EveryNumberedPictureExistsWithItsSize)
{
    for (const IdRun& run : NumberedRuns()) {
        for (int id = run.first; id <= run.last; ++id) {
            const QPixmap picture = ResourcePicture(id);
            ASSERT_FALSE(picture.isNull()) << id << " (" << run.role << ")";
            // An empty size means the drawing chooses its own size, so the test checks only that
            // the picture exists.
            if (!run.size.isEmpty()) {
                EXPECT_EQ(picture.size(), run.size) << id << " (" << run.role << ")";
            }
        }
    }
}

TEST(ResourcePictures, EveryTilePictureExistsWithItsViewsSize)
{
    const std::vector<TileView> views = TileViews();
    for (int view = 0; view < 5; ++view) {
        for (int row = 0; row < 4; ++row) {
            for (int rank = 1; rank <= 9; ++rank) {
                const int id = TileId(view, row, rank);
                // Row 0 ranks 8 and 9 are the backs of the view; every other cell is a face.
                const QSize expected = row == 0 && rank == 8   ? views[view].standingBack
                                       : row == 0 && rank == 9 ? views[view].lyingBack
                                                               : views[view].face;
                const QPixmap picture = ResourcePicture(id);
                ASSERT_FALSE(picture.isNull()) << "tile " << id;
                EXPECT_EQ(picture.size(), expected) << "tile " << id;
            }
        }
    }
}

TEST(ResourcePictures, TileFacesOfOneViewAreAllDifferent)
{
    for (int view = 0; view < 5; ++view) {
        std::vector<std::pair<int, QImage>> faces;
        // Row 0 stops at rank 7, so the two backs are left out. That leaves 7 + 27 = 34 faces per
        // view.
        for (int row = 0; row < 4; ++row)
            for (int rank = 1; rank <= (row == 0 ? 7 : 9); ++rank)
                faces.emplace_back(TileId(view, row, rank),
                                   ResourcePicture(TileId(view, row, rank)).toImage());
        // Each unordered pair is compared once as decoded images, which is 34 × 33 / 2 = 561
        // comparisons per view.
        for (std::size_t i = 0; i < faces.size(); ++i)
            for (std::size_t j = i + 1; j < faces.size(); ++j)
                EXPECT_NE(faces[i].second, faces[j].second)
                    << "tiles " << faces[i].first << " and " << faces[j].first << " look alike";
    }
}

TEST(ResourcePictures, IdsWithoutPictureGiveNothing)
{
    // The claim buttons' unused third pictures have no resource; nor have ids outside 101-605.
    for (int id : {146, 149, 152, 155, 156, 157, 158, 0, -1, 100, 606, 99999})
        EXPECT_TRUE(ResourcePicture(id).isNull()) << id;
}

TEST(ResourcePictures, LayoutPicturesExistWithTheirSizes)
{
    // Entries with an empty size (the dealer and the claim bubbles) are checked only for presence.
    const std::vector<std::pair<QString, QSize>> layouts{
        {"table-1024", {1024, 768}},     {"table-800", {800, 600}},
        {"frame", {46, 220}},            {"title-close-normal", {16, 16}},
        {"title-close-hover", {16, 16}}, {"title-close-pressed", {16, 16}},
        {"title-min-normal", {16, 16}},  {"title-min-hover", {16, 16}},
        {"title-min-pressed", {16, 16}}, {"wild-tile-panel", {100, 105}},
        {"ready", {142, 158}},           {"advert-frame", {82, 80}},
        {"turn-clock", {81, 38}},        {"dice-multiplier", {80, 29}},
        {"wealth-multiplier", {80, 29}}, {"location-strip", {394, 39}},
        {"shuffle-banner", {185, 35}},   {"result", {640, 480}},
        {"history", {655, 454}},         {"player-card", {220, 330}},
        {"settings", {220, 330}},        {"settings-label-0", {91, 35}},
        {"settings-label-3", {91, 35}},  {"exit", {320, 180}},
        {"notice", {320, 180}},          {"notice-ok", {70, 29}},
        {"notice-cancel", {70, 29}},     {"chat-history", {320, 180}},
        {"quick-phrases", {320, 180}},   {"speak-box-0", {174, 92}},
        {"speak-box-1", {198, 92}},      {"speak-box-2", {208, 104}},
        {"speak-box-3", {208, 104}},     {"dealer", {}},
        {"claim-bubble-1", {}},          {"claim-bubble-2", {}},
        {"claim-bubble-3", {}},
    };
    for (const auto& [name, size] : layouts) {
        const QPixmap picture = LayoutPicture(name);
        ASSERT_FALSE(picture.isNull()) << name.toStdString();
        if (!size.isEmpty()) {
            EXPECT_EQ(picture.size(), size) << name.toStdString();
        }
    }
}

TEST(ResourcePictures, UnknownOrMalformedLayoutNamesGiveNothing)
{
    // Path-like names, names with an extension, and the empty name must all give a null pixmap,
    // just like an unknown name.
    for (const char* name : {"", "no-such-picture", "../201", "layout/frame", "frame.png"})
        EXPECT_TRUE(LayoutPicture(QString::fromLatin1(name)).isNull()) << name;
}
