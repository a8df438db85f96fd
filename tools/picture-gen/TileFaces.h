#pragma once

#include <QRectF>

class QPainter;

// Suit rows of the tile picture numbering.
enum SuitRow { kHonours = 0, kBamboo = 1, kCharacters = 2, kDots = 3 };

// Draws the face of one tile (suit row 0-3, rank 1-9; honours 1-7) upright into `box`: the
// painter's coordinates are those of a tile standing upright, whatever the view turns it to.
void DrawTileFace(QPainter& painter, const QRectF& box, int suitRow, int rank);
