/*
 * Lays exposed and concealed kongs. LayKong moves three hand slots into the meld and takes a
 * fourth tile through LastDiscardImage: the claimed discard, or for a concealed kong the last
 * concealed tile. It sizes and places all four and flags the next draw to come from the back of
 * the wall. KongPicture picks each tile's face.
 */
#include "model/DesignScale.h"
#include "model/ImageControl.h"
#include "model/PictureLoading.h"
#include "model/TableState.h"
#include "model/TileCodes.h"
#include "spectator/ClaimWork.h"
#include "spectator/SpectatorContext.h"

namespace {

// Picture of meld tile i of a kong: face up, except the tiles of another seat's concealed kong,
// which lie face down. The watched seat's kong shows the kong tile on every tile.
int KongPicture(const ClaimWork& claim, bool exposed, int i)
{
    // For the watched seat every meld tile shows tile 2's face-up picture.
    if (claim.rel == 0)
        return claim.FaceUp(2);
    return exposed ? claim.FaceUp(i) : LyingBackPicture(claim.rel);
}

void SetPicture(ClaimWork& claim, int image, int picture)
{
    SetTilePicture(claim.view.controls(), claim.view.tableContext.ids, image, picture);
}

} // namespace

bool LayKong(ClaimWork& claim, bool exposed)
{
    SpectatorContext& view = claim.view;
    TableState& table = view.table();
    SeatRecord& seat = claim.claimer;
    const int H = claim.H, C = claim.C, M = claim.M;
    // A concealed kong also needs its fourth tile's slot, H + C - 1, in range. Every check runs
    // before any change.
    if (!SlotsInRange({H, H + 2, M - 2, M}) || (!exposed && !SlotsInRange({H + C - 1})))
        return false;
    if (exposed && !TakeDiscardFromRiver(view))
        return false;
    table.DrawFromFront = false;
    // The slots are copied in reverse, so hand slot H lands on meld slot M.
    seat.Slots[M] = seat.Slots[H];
    seat.Slots[M - 1] = seat.Slots[H + 1];
    seat.Slots[M - 2] = seat.Slots[H + 2];
    if (!exposed)
        table.LastDiscardImage = seat.Slots[H + C - 1].ImageIndex;
    ImageControl* fourth = claim.Image(table.LastDiscardImage);
    if (fourth)
        fourth->raise();
    // Three tiles leave the front, and a concealed kong loses one more further down. Example: H 2,
    // C 14 gives start 5 and count 11, or 10 for a concealed kong.
    seat.HandCount = static_cast<int16_t>(C - 3);
    seat.HandStart = static_cast<int16_t>(H + 3);

    const double w = table.TileW[claim.rel];
    const double h = table.TileH[claim.rel];
    for (int i = 2; i >= 0; --i) {
        if (ImageControl* image = claim.SlotImage(M - i))
            DesignScale::Resize(*image, w, h);
    }
    if (fourth)
        DesignScale::Resize(*fourth, w, h);

    const double lift = 18 * table.ScaleY;
    for (int i = 2; i >= 0; --i) {
        const int k = M - i;
        ImageControl* image = claim.SlotImage(k);
        if (!image)
            continue;
        const QPointF place = claim.MeldPlace(k);
        DesignScale::Place(*image, place.x(), place.y());
        if (claim.rel == 1)
            image->raise();
        else if (claim.rel == 3)
            image->lower();
        SetPicture(claim, seat.Slots[k].ImageIndex, KongPicture(claim, exposed, 2 - i));
    }
    if (fourth) {
        const ImageControl* middle = claim.SlotImage(M - 1);
        // If the middle tile has no image, the fourth tile falls back to the hand's origin.
        const double middleLeft = middle ? middle->x() : seat.HandX;
        const double middleTop = middle ? middle->y() : seat.HandY;
        // The fourth tile sits 18 design px above the middle tile. The opposite seat's x comes
        // from the meld slot index rather than from the middle image.
        switch (claim.rel) {
        case 0:
            DesignScale::Place(*fourth, middleLeft, seat.HandY - lift);
            break;
        case 2:
            DesignScale::Place(*fourth, seat.HandX - (M - 1) * w, seat.HandY - lift);
            break;
        default:
            DesignScale::Place(*fourth, middleLeft, middleTop - lift);
            fourth->raise();
            break;
        }
        SetPicture(claim, table.LastDiscardImage, KongPicture(claim, exposed, 2));
    }
    if (!exposed)
        --seat.HandCount;
    seat.MeldTop = static_cast<int16_t>(M + 3);
    return true;
}
