/*
 * Fills each resource id table with consecutive ids counted from that table's own first id. The
 * toolbar and avatar tables are the two exceptions, filled inline.
 */
#include "model/ResourceIds.h"

#include <cstddef>

namespace {

template <std::size_t N>
void FillFrom(std::array<int, N>& table, int firstId)
{
    for (std::size_t i = 0; i < N; ++i)
        table[i] = firstId + static_cast<int>(i);
}

} // namespace

void InitResourceIds(ResourceIdTables& tables, float scaleX)
{
    // An exact float comparison: only a scale of exactly 1.0 selects the large set.
    const bool largeSet = (scaleX == 1.0f);
    for (int i = 0; i < static_cast<int>(tables.ButtonPics.size()); ++i)
        tables.ButtonPics[i] = (largeSet || i < 2) ? 101 + i : 379 + i;
    FillFrom(tables.TilePics, 201);
    FillFrom(tables.OperationPics, 141);
    FillFrom(tables.DicePics, 161);
    FillFrom(tables.ActionWordPics, 183);
    FillFrom(tables.CoverButtonPics, 411);
    FillFrom(tables.FollowBubblePics, 418);
    for (int i = 0; i < static_cast<int>(tables.AvatarPics.size()); ++i)
        tables.AvatarPics[i] = (i < 10) ? 191 + i : 391 + i;
    FillFrom(tables.DialogButtonPics, 130);
    FillFrom(tables.CompassPics, 126);
    FillFrom(tables.SmallDicePics, 600);
}
