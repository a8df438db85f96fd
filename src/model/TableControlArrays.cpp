/*
 * Completes the table controls at start-up, after the window layout has run. It places the single
 * controls, clones element 0 of the claim-button, tile and dice arrays with CreateCopy, and loads
 * their pictures. Every position comes from one DesignScale built from the state's scale, and
 * several offsets change on the small scale. InitTableControls runs the steps in a fixed order,
 * then clears the wealth factors and the countdown suppression. It needs element 0 of each array
 * and the single controls to exist already.
 */
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include "model/DesignScale.h"
#include "model/ImageControl.h"
#include "model/ResourceIds.h"
#include "model/TableControls.h"
#include "model/TableLayout.h"
#include "model/TableState.h"
#include "platform/SongFont.h"

namespace {

constexpr double kMultiplierPoints = 18;
constexpr double kSmallNumberPoints = 12;
constexpr int kWindowFontPoints = 10;

// The turn clock hangs below the wild-tile panel; its digits sit inside the picture.
void PlaceTurnClock(TableControls& c, const DesignScale& s)
{
    const float clockLeft = s.X(870);
    // The clock's top depends on Dovra's current height, so Dovra must already have its size.
    const float clockTop = s.Y(100) + c.Dovra->height();
    DesignScale::SetGeometry(*c.Time_Img, clockLeft, clockTop, s.X(81), s.Y(38));
    // On the small scale the digits move 2 pixels right and use a 12-point font.
    const float nudge = s.IsSmall() ? 2.0f : 0.0f;
    DesignScale::SetGeometry(*c.Number, clockLeft + s.X(48) + nudge, clockTop + s.Y(5), s.X(24), s.Y(24));
    if (s.IsSmall())
        SetFontPoints(*c.Number, kSmallNumberPoints);
}

void CreateClaimButtons(TableControls& c, const ResourceIdTables& ids, const DesignScale& s)
{
    const float left = s.X(358);
    const float top = s.Y(461);
    DesignScale::Place(*c.Operation[0], left, top);
    for (int b = 1; b < 5; ++b)
        c.Operation[b] = c.Operation[0]->CreateCopy();
    for (int b = 0; b < 5; ++b) {
        ImageControl& button = *c.Operation[b];
        // Buttons stand in a row 50 design units apart; for example, button 2 sits at 358 + 100
        // design units.
        DesignScale::SetGeometry(button, left + b * s.X(50), top, s.X(50), s.Y(71));
        // Each button gets its normal picture, entry 3b of OperationPics: entries 0, 3, 6, 9 and
        // 12.
        LoadResourcePicture(c.pictures, button, ids.OperationPics[3 * b]);
        button.setEnabled(false);
        button.hide();
    }
}

// Each new tile image goes to the front as it is made, and image 0 last: the pool lies in front
// of everything placed before, in the order 0 (front), 111, 110, ..., 1.
void CreateTilePool(TableControls& c)
{
    for (int i = 1; i < kTileImageCount; ++i) {
        // Every copy is taken from image 0 in its start-up state, so it shares that image's size,
        // stretching and picture.
        c.MJ_Image[i] = c.MJ_Image[0]->CreateCopy();
        c.MJ_Image[i]->raise();
    }
    c.MJ_Image[0]->raise();
}

void CreateDicePictureStore(TableControls& c, const ResourceIdTables& ids)
{
    for (int k = 1; k < 16; ++k) {
        c.SZ_Image[k] = c.SZ_Image[0]->CreateCopy();
        // Each copy inherits image 0's state, then loads its own frame. Image 0 loads frame 0 only
        // after the copies exist, so a copy whose load fails keeps image 0's earlier picture.
        LoadResourcePicture(c.pictures, *c.SZ_Image[k], ids.DicePics[k]);
    }
    LoadResourcePicture(c.pictures, *c.SZ_Image[0], ids.DicePics[0]);
}

void PlaceTickerAndChat(TableControls& c, const DesignScale& s)
{
    double tickerHeight = 13;
    double tickerTop = 696;
    if (s.IsSmall()) {
        // On the small scale a line is half of 26 scaled rows plus 4. For example, ScaleY 0.8
        // gives (20.8 + 4) / 2 = 12.4, and the top moves up 2 pixels.
        tickerHeight = (26 * s.ScaleY() + 4) / 2;
        tickerTop = s.Y(696) - 2;
    }
    DesignScale::SetGeometry(*c.Sysmsg[0], s.X(312), tickerTop, s.X(281), tickerHeight);
    // The second ticker line sits directly under the first.
    DesignScale::SetGeometry(*c.Sysmsg[1], s.X(312), tickerTop + tickerHeight, s.X(281), tickerHeight);
    c.Sysmsg[0]->show();
    c.Sysmsg[1]->show();
    DesignScale::SetGeometry(*c.Lbchat, s.X(594), s.Y(694), s.X(25), s.Y(33));

    QWidget* window = c.Pic1->window();
    // The font is set on the whole window that holds Pic1, not only on the chat controls.
    SetFontPoints(*window, kWindowFontPoints);

    DesignScale::SetGeometry(*c.Chat, s.X(318), s.Y(729), s.X(244), s.Y(18));
    c.Chat->show();
}

void PlaceAdvert(TableControls& c, const DesignScale& s)
{
    const float left = s.X(936);
    const float top = s.Y(680);
    DesignScale::SetGeometry(*c.Bird, left, top, s.X(82), s.Y(80));
    c.Bird->raise();
    c.Bird->show();
    // The browser frame starts hidden and is offset 2 pixels inside the advert picture's
    // rectangle.
    c.WebBrowser1->hide();
    DesignScale::SetGeometry(*c.WebBrowser1, left + 2, top + 2, s.X(82), s.Y(80));
}

void PlaceMultiplierDisplays(TableControls& c, const DesignScale& s)
{
    // On the small scale both value labels move 8 pixels further from their icons.
    const float labelNudge = s.IsSmall() ? 8.0f : 0.0f;
    DesignScale::Place(*c.imgBeishu, s.X(4), s.Y(585));
    DesignScale::Place(*c.lblDifen, s.X(56) + labelNudge, s.Y(586));
    DesignScale::Place(*c.Imgwealth, s.X(4), s.Y(617));
    DesignScale::Place(*c.lbwealth, s.X(56) + labelNudge, s.Y(617));
    SetFontPoints(*c.lbwealth, kMultiplierPoints);
    for (QWidget* widget : {static_cast<QWidget*>(c.imgBeishu), static_cast<QWidget*>(c.lblDifen),
                            static_cast<QWidget*>(c.Imgwealth), static_cast<QWidget*>(c.lbwealth)}) {
        // Raised after the tile pool exists, so these displays stand in front of the tiles.
        widget->raise();
        widget->hide();
    }

    // On the small scale the dice sit 6 design units higher and the second die moves 3 pixels
    // right.
    const float diceTop = s.IsSmall() ? s.Y(553) : s.Y(559);
    const float secondNudge = s.IsSmall() ? 3.0f : 0.0f;
    DesignScale::Place(*c.imgsezi[0], s.X(18), diceTop);
    DesignScale::Place(*c.imgsezi[1], s.X(48) + secondNudge, diceTop);
    for (ImageControl* die : c.imgsezi) {
        die->raise();
        die->hide();
    }
    SetFontPoints(*c.lblDifen, kMultiplierPoints);

    const float captionNudge = s.IsSmall() ? -10.0f : 0.0f;
    // Captions stack 32 design units apart; on the small scale they move 10 pixels left.
    const double captionTops[] = {280, 312, 344};
    for (int i = 0; i < 3; ++i) {
        c.lbfont[i]->hide();
        DesignScale::Place(*c.lbfont[i], s.X(424) + captionNudge, s.Y(captionTops[i]));
    }
}

} // namespace

void InitTableControls(TableControls& controls, TableState& state, const ResourceIdTables& ids)
{
    const DesignScale scale(state.ScaleX, state.ScaleY);
    controls.ZhiNan->hide();
    // The compass stands at the table centre, between the two dice.
    DesignScale::Place(*controls.ZhiNan, scale.X(474), scale.Y(334));
    PlaceTurnClock(controls, scale);
    CreateClaimButtons(controls, ids, scale);
    CreateTilePool(controls);
    CreateDicePictureStore(controls, ids);
    PlaceTickerAndChat(controls, scale);
    PlaceAdvert(controls, scale);
    // Runs after CreateTilePool, so the dice and multiplier displays it raises end up in front of
    // the tile pool.
    PlaceMultiplierDisplays(controls, scale);
    // The wealth factors start at 0 and the countdown suppression starts off, once the controls
    // are complete.
    state.WealthFactor.fill(0);
    state.CountdownSuppress = false;
}
