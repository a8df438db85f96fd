#pragma once

#include <array>

// The resource ids of the client's own run-time pictures, by role. Filled once at start-up
// (InitResourceIds, after the layout scale is known) and never changed afterwards. The entries
// are the ids themselves, ready for the picture loader.
struct ResourceIdTables {
    std::array<int, 180> TilePics{};         // tile picture p: 201 + p
    std::array<int, 20> ButtonPics{};        // toolbar pictures, pairs (normal, hover); small set below scale 1
    std::array<int, 18> OperationPics{};     // claim buttons: 3b normal, 3b + 1 highlighted, 3b + 2 third (chi only)
    std::array<int, 16> DicePics{};          // 0-5 faces one to six, 6-15 tumbling frames
    std::array<int, 8> ActionWordPics{};     // claim words chi, peng, kong, concealed kong, red-dragon kong, wild kong, kong draw, (none)
    std::array<int, 4> CoverButtonPics{};    // cover tiles normal/highlighted, give up normal/highlighted
    std::array<int, 3> FollowBubblePics{};   // announcement bubbles of relative seats 1-3
    std::array<int, 20> AvatarPics{};        // 0-9 male, 10-19 female avatars
    std::array<int, 8> DialogButtonPics{};   // OK, OK hover, Cancel, Cancel hover, off, on, Mandarin, dialect
    std::array<int, 4> CompassPics{};        // the compass for each absolute seat of the local player
    std::array<int, 6> SmallDicePics{};      // small dice faces 1-6
};

// Fills every table; the toolbar takes the small picture set unless scaleX is exactly 1.
void InitResourceIds(ResourceIdTables& tables, float scaleX);
