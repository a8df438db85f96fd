/*
 * Places the table's fixed controls once at start-up by turning design coordinates into screen
 * coordinates through a DesignScale built from state.ScaleX/ScaleY. InitTableLayout runs the
 * helpers in a fixed order. The avatar, toolbar, label and ready-mark helpers first clone element
 * 0 of each control array into the higher elements, so every later placement loop depends on those
 * copies existing. Along the way the code also clears the toolbar's latch and hover arrays and a
 * few round and prop flags in TableState.
 */
#include "model/TableLayout.h"

#include <QLabel>

#include "model/DesignScale.h"
#include "model/ImageControl.h"
#include "model/ResourceIds.h"
#include "model/TableControls.h"
#include "model/TableState.h"
#include "platform/PlainLabel.h"
#include "platform/SongFont.h"

namespace {

// Design places of the seat controls, by relative seat.
struct DesignPoint {
    double left;
    double top;
};
// Each table is indexed by relative seat: 0 is the bottom seat, then left, opposite and right.
constexpr DesignPoint kAvatar[kSeatCount] = {{10, 668}, {7, 15}, {350, 15}, {693, 15}};
constexpr DesignPoint kReadyMark[kSeatCount] = {{460, 610}, {60, 280}, {460, 88}, {900, 280}};
constexpr DesignPoint kName[kSeatCount] = {{181, 700}, {165, 15}, {509, 15}, {852, 15}};
constexpr DesignPoint kGold[kSeatCount] = {{181, 724}, {165, 40}, {509, 40}, {852, 40}};
constexpr DesignPoint kLevel[kSeatCount] = {{181, 744}, {165, 64}, {509, 64}, {852, 64}};

// Toolbar: button 0 alone, buttons 1-4 and 5-8 in two rows at a fixed pitch.
constexpr DesignPoint kSendButton{573, 730};
constexpr DesignPoint kFirstRow{648, 699};
constexpr double kButtonPitch = 70;
constexpr double kRowPitch = 32;

// Point size given to the cloned gold and level labels, and to Level[0], when the scale reports
// small.
constexpr int kSmallLabelPoints = 8;

// A new element of a label array: a copy of element 0 in its current state, hidden.
QLabel* CreateLabelCopy(const QLabel& original)
{
    // The properties are copied one by one, and the copy starts on top of element 0 until
    // LayoutPlayerInfo moves it.
    auto* copy = new PlainLabel(original.text(), original.parentWidget());
    copy->setGeometry(original.geometry());
    copy->setFont(original.font());
    copy->setPalette(original.palette());
    copy->setAlignment(original.alignment());
    copy->setCursor(original.cursor());
    copy->hide();
    return copy;
}

void PlaceWildTilePanel(TableControls& c, const DesignScale& s)
{
    // Only the panel origin is scaled. Label3 is centred over Dovra by their widths: with Dovra
    // 100 wide and Label3 40 wide, it sits 30 pixels in from panelLeft.
    const float panelLeft = s.X(870);
    const float panelTop = s.Y(100);
    DesignScale::Place(*c.Dovra, panelLeft, panelTop);
    DesignScale::Place(*c.Label3, panelLeft + (c.Dovra->width() - c.Label3->width()) / 2.0, s.Y(160));
    // The wild-tile picture sits at fixed pixel offsets in the panel, on every screen.
    DesignScale::SetGeometry(*c.DV_Image, panelLeft + 20, panelTop + 59, 36, 56);
    // Raising DV_Image before Label3 keeps the caption above the picture.
    c.DV_Image->raise();
    c.DV_Image->hide();
    c.Label3->raise();
}

void PlaceAvatars(TableControls& c, const DesignScale& s)
{
    // Seat 0's avatar is 85x90 in design units and seats 1-3 are 70x62; the copies are sized and
    // shown first and placed in a second loop.
    DesignScale::SetGeometry(*c.Tou[0], s.X(kAvatar[0].left), s.Y(kAvatar[0].top), s.X(85), s.Y(90));
    for (int i = 1; i < kSeatCount; ++i) {
        c.Tou[i] = c.Tou[0]->CreateCopy();
        DesignScale::Resize(*c.Tou[i], s.X(70), s.Y(62));
        c.Tou[i]->show();
    }
    for (int i = 1; i < kSeatCount; ++i)
        DesignScale::Place(*c.Tou[i], s.X(kAvatar[i].left), s.Y(kAvatar[i].top));
}

// Design place of toolbar button i.
DesignPoint ToolbarPlace(int i)
{
    if (i == 0)
        return kSendButton;
    // Buttons 1-4 form row 0 and buttons 5-8 form row 1. For example, i = 6 gives row 1 and column
    // 1, which is (718, 731).
    const int row = (i - 1) / 4;
    const int column = (i - 1) % 4;
    return {kFirstRow.left + column * kButtonPitch, kFirstRow.top + row * kRowPitch};
}

void PlaceToolbar(TableControls& c, TableState& state, const ResourceIdTables& ids, const DesignScale& s)
{
    // The copies are taken from AnNiu[0] before the loop below sizes each button and loads its
    // picture.
    for (int i = 1; i < kToolbarButtonCount; ++i) {
        c.AnNiu[i] = c.AnNiu[0]->CreateCopy();
        c.AnNiu[i]->show();
        c.AnNiu[i]->raise();
    }
    for (int i = 0; i < kToolbarButtonCount; ++i) {
        state.ButtonLatch[i] = false;
        state.ButtonHover[i] = false;
        DesignScale::Resize(*c.AnNiu[i], s.X(i == 0 ? 50 : 60), s.Y(30));
        // Pairs (normal, hover) per button; pair 3 holds the latched start button's pictures.
        const int entry = (i < 3) ? 2 * i : 2 * i + 2;
        LoadResourcePicture(c.pictures, *c.AnNiu[i], ids.ButtonPics[entry]);
    }
    // This must come after the loop, because the loop clears every latch. It leaves button 2
    // latched.
    state.ButtonLatch[2] = true;
    for (int i = 0; i < kToolbarButtonCount; ++i) {
        const DesignPoint place = ToolbarPlace(i);
        DesignScale::Place(*c.AnNiu[i], s.X(place.left), s.Y(place.top));
    }
}

void CreateSeatLabels(TableControls& c, const DesignScale& s)
{
    // Seats 1-3 take their font, palette and alignment from seat 0's labels. Only the clones' gold
    // and level labels are shrunk; Cash[0] keeps its size.
    for (int i = 1; i < kSeatCount; ++i) {
        c.Nid[i] = CreateLabelCopy(*c.Nid[0]);
        c.Cash[i] = CreateLabelCopy(*c.Cash[0]);
        c.Level[i] = CreateLabelCopy(*c.Level[0]);
        c.Nid[i]->show();
        c.Cash[i]->show();
        c.Level[i]->show();
        if (s.IsSmall()) {
            SetFontPoints(*c.Cash[i], kSmallLabelPoints);
            SetFontPoints(*c.Level[i], kSmallLabelPoints);
        }
    }
    if (s.IsSmall())
        SetFontPoints(*c.Level[0], kSmallLabelPoints);
}

void PlaceReadyMarks(TableControls& c, const DesignScale& s)
{
    // The copies are not shown here; their visibility depends on CreateCopy and on OK[0].
    for (int i = 1; i < kSeatCount; ++i)
        c.OK[i] = c.OK[0]->CreateCopy();
    for (int i = 0; i < kSeatCount; ++i)
        DesignScale::Place(*c.OK[i], s.X(kReadyMark[i].left), s.Y(kReadyMark[i].top));
}

void PlaceCoverButtons(TableControls& c, const ResourceIdTables& ids, const DesignScale& s)
{
    // Entries 0 and 2 of CoverButtonPics go to the two buttons.
    LoadResourcePicture(c.pictures, *c.imgKoupai[0], ids.CoverButtonPics[0]);
    LoadResourcePicture(c.pictures, *c.imgKoupai[1], ids.CoverButtonPics[2]);
    const float left = s.X(450);
    const float top = s.Y(500);
    DesignScale::Place(*c.imgKoupai[0], left, top);
    // The first button's width is its picture's own width, read back, not scaled again.
    DesignScale::Place(*c.imgKoupai[1], left + c.imgKoupai[0]->width() + s.X(40), top);
}

void PlaceBank(TableControls& c, const DesignScale& s)
{
    // On a small scale the Bank's current size is scaled. Otherwise it keeps its size as created.
    if (s.IsSmall())
        DesignScale::Resize(*c.Bank, s.X(c.Bank->width()), s.Y(c.Bank->height()));
    DesignScale::Place(*c.Bank, s.X(699), s.Y(658));
    c.Bank->show();
    c.Bank->raise();
}

} // namespace

void InitTableLayout(TableControls& controls, TableState& state, const ResourceIdTables& ids)
{
    const DesignScale scale(state.ScaleX, state.ScaleY);
    // The order matters: CreateSeatLabels must run before LayoutPlayerInfo, which places the
    // labels of seats 1-3.
    state.TableUpdateIdle = true;
    PlaceWildTilePanel(controls, scale);
    PlaceAvatars(controls, scale);
    PlaceToolbar(controls, state, ids, scale);
    CreateSeatLabels(controls, scale);
    state.SeatDrawPending = false;
    state.HandRunning = false;
    LayoutPlayerInfo(controls, scale);
    PlaceReadyMarks(controls, scale);
    PlaceCoverButtons(controls, ids, scale);
    state.prop.PropExitAtEnd = false;
    state.prop.PropAfterResult = 0;
    PlaceBank(controls, scale);
}

void LayoutPlayerInfo(TableControls& controls, const DesignScale& scale)
{
    // Name, gold and level stack down each seat. For seat 0 they sit at design y 700, 724 and 744,
    // all at x 181.
    for (int i = 0; i < kSeatCount; ++i) {
        DesignScale::Place(*controls.Nid[i], scale.X(kName[i].left), scale.Y(kName[i].top));
        DesignScale::Place(*controls.Cash[i], scale.X(kGold[i].left), scale.Y(kGold[i].top));
        DesignScale::Place(*controls.Level[i], scale.X(kLevel[i].left), scale.Y(kLevel[i].top));
    }
    DesignScale::Place(*controls.Location, scale.X(760), scale.Y(668));
    DesignScale::SetGeometry(*controls.imgword1, scale.X(640), scale.Y(659), scale.X(57), scale.Y(13));
    DesignScale::SetGeometry(*controls.imgword2, scale.X(640), scale.Y(675), scale.X(57), scale.Y(13));
    // Stretching lets the strip picture fill the scaled 394x39 area.
    controls.imgLocation->SetStretch(true);
    DesignScale::SetGeometry(*controls.imgLocation, scale.X(632), scale.Y(654), scale.X(394), scale.Y(39));
}

