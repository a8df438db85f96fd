/*
 * Computes where the wealth multiplier label sits and how large its font is, and shows the lowest
 * multiplier. Values of 100 and above get a 13-point font, and smaller values get 18 points. On a
 * small scale, each place gets a fixed, unscaled pixel nudge to the right.
 */
#include "dispatch/WealthDisplay.h"

#include <QLabel>

#include "dispatch/DispatchContext.h"
#include "model/DesignScale.h"
#include "model/ImageControl.h"
#include "model/TableControls.h"
#include "model/TableState.h"
#include "platform/SongFont.h"

WealthLabelPlace ArrivalWealthPlace(const DispatchContext& d, int32_t value)
{
    const DesignScale s(d.table.ScaleX, d.table.ScaleY);
    // For example, 99 takes the 18-point place and 100 takes the 13-point place.
    const bool large = value >= 100;
    // The +10 and +8 are added after scaling, so they stay the same number of pixels at any scale.
    if (s.IsSmall())
        return large ? WealthLabelPlace{13, s.X(52) + 10, s.Y(623)} : WealthLabelPlace{18, s.X(56) + 8, s.Y(620)};
    return large ? WealthLabelPlace{13, s.X(52), s.Y(622)} : WealthLabelPlace{18, s.X(56), s.Y(618)};
}

WealthLabelPlace ReadyPhaseWealthPlace(const DispatchContext& d, int32_t value)
{
    const DesignScale s(d.table.ScaleX, d.table.ScaleY);
    const bool large = value >= 100;
    if (s.IsSmall())
        return large ? WealthLabelPlace{13, s.X(56) - s.X(4) + 10, s.Y(616) + s.Y(3)}
                     : WealthLabelPlace{18, s.X(56) + 8, s.Y(620)};
    // These are the ready-phase positions, which differ from the arrival positions for the same
    // value.
    return large ? WealthLabelPlace{13, s.X(56) - s.X(4), s.Y(619) + s.Y(3)} : WealthLabelPlace{18, s.X(56), s.Y(616)};
}

void PlaceWealthLabel(QLabel& label, const WealthLabelPlace& place)
{
    SetFontPoints(label, place.fontSize);
    DesignScale::Place(label, place.left, place.top);
}

void ShowLowestWealth(DispatchContext& d)
{
    TableControls& c = d.controls;
    // With doubling off, both controls are hidden and the label text is left as it was.
    if (!d.table.WealthDouble) {
        c.Imgwealth->hide();
        c.lbwealth->hide();
        return;
    }
    const int32_t lowest = MinWealthFactor(d.table);
    c.lbwealth->setText(QString::number(lowest));
    // The label is placed by the lowest value itself, so a minimum of 100 or more gets the smaller
    // font.
    PlaceWealthLabel(*c.lbwealth, ArrivalWealthPlace(d, lowest));
    c.Imgwealth->show();
    c.lbwealth->show();
}
