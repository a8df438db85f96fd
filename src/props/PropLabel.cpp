/*
 * Places, styles and times the prop label LbProp, and passes system messages to the chat history
 * and the ticker. ShowPropLabel lays the label out from the plug-in's rectangle and style values
 * and, when both timing values are positive, arms the prop timer. PropLabelTick then counts that
 * timer's ticks in the host's PropLabelTick and PropLabelTicks and takes the label down at the
 * end. PlaceCentredPropLabel, which the prompt and score labels also use, centres the label on the
 * layout's PropLabelPos, and DisplayWidth gives the column widths these layouts are sized by.
 */
#include "props/PropLabel.h"

#include <QColor>
#include <QLabel>
#include <QTimer>

#include <algorithm>

#include "model/Rounding.h"
#include "model/TextHelpers.h"
#include "net/LinkSeams.h"
#include "net/LinkState.h"
#include "net/NetContext.h"
#include "net/SystemTicker.h"
#include "platform/SongFont.h"
#include "props/PropContext.h"
#include "props/PropGeometry.h"
#include "props/PropHostState.h"

namespace {

constexpr int kHistoryWidth = 44;
constexpr int kRectSize = 4;
constexpr int kStyleSize = 5;
// Font sizes a label may take; a size outside is brought to the nearest end.
constexpr int kSmallestFontSize = 1;
constexpr int kLargestFontSize = 200;

enum LabelAlignment { kAlignLeft = 0, kAlignRight = 1, kAlignCentre = 2 };

// Every alignment keeps the text at the top; any value other than 1 or 2, negative ones included,
// falls back to left.
Qt::Alignment Alignment(int32_t value)
{
    switch (value) {
    case kAlignRight:
        return Qt::AlignRight | Qt::AlignTop;
    case kAlignCentre:
        return Qt::AlignHCenter | Qt::AlignTop;
    default:
        return Qt::AlignLeft | Qt::AlignTop;
    }
}

// A colour as the plug-in gives it: red in the lowest byte, then green, then blue.
QColor ColourOf(int32_t value)
{
    // Example: 0x00FF0000 gives red 0, green 0, blue 255; the top byte is ignored.
    const auto bits = static_cast<uint32_t>(value);
    return QColor(static_cast<int>(bits & 0xFF), static_cast<int>((bits >> 8) & 0xFF),
                  static_cast<int>((bits >> 16) & 0xFF));
}

} // namespace

int DisplayWidth(const QString& text)
{
    int width = 0;
    for (qsizetype i = 0; i < text.size();) {
        // A surrogate pair goes to IsSingleByteChar as one two-unit string and counts once; a high
        // surrogate at the very end is taken alone.
        const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        width += IsSingleByteChar(text.mid(i, length)) ? 1 : 2;
        i += length;
    }
    return width;
}

void PutPropTickerLine(PropContext& c, const QString& line)
{
    AddWholeTickerLine(c.net, line);
}

void PlaceCentredPropLabel(PropContext& c, double width, double height)
{
    QLabel& label = c.LbProp;
    const auto& point = c.host.layout.PropLabelPos;
    label.setAlignment(Alignment(kAlignCentre));
    // The left edge is half the width left of the point, rounded half to even: a width of 141 at x
    // 400 gives 329.5, placed at 330.
    PlacePropWidget(label, RoundHalfEven(point[0] - width / 2), point[1]);
    SizePropWidget(label, width, height);
}

void AddSystemMessage(PropContext& c, const QString& text)
{
    c.net.seams.chat->AddHistoryText(text, kHistoryWidth);
    AddTickerLine(c.net, text);
}

void ShowPropLabel(PropContext& c, const QString& text, const std::vector<int32_t>& rect,
                   const std::vector<int32_t>& style)
{
    // Both checks come before any indexing, since rect[3] and style[4] are the highest values
    // read.
    if (rect.size() != kRectSize || style.size() < kStyleSize)
        return;
    QLabel& label = c.LbProp;
    label.hide();
    SizePropWidget(label, rect[0], rect[1]);
    PlacePropWidget(label, rect[2], rect[3]);
    SetFontPoints(label, std::clamp<int32_t>(style[2], kSmallestFontSize, kLargestFontSize));
    QPalette palette = label.palette();
    palette.setColor(QPalette::WindowText, ColourOf(style[3]));
    label.setPalette(palette);
    label.setAlignment(Alignment(style[4]));
    label.setText(text);
    label.show();
    label.raise();
    // Without both timing values the label stays up with no lifetime of its own.
    if (style[0] >= 1 && style[1] >= 1) {
        // Example: an interval of 500 ms and a lifetime of 6 hide the label on the sixth tick,
        // about three seconds later.
        c.TimerProp.setInterval(style[0]);
        c.host.PropLabelTicks = style[1];
        c.host.PropLabelTick = 0;
        c.host.PropLabelOn = true;
        c.TimerProp.start();
    }
}

void PropLabelTick(PropContext& c)
{
    if (!c.host.PropLabelOn)
        return;
    // Pre-increment: with PropLabelTicks 6, ticks 1 to 5 return here and the sixth hides the
    // label.
    if (++c.host.PropLabelTick < c.host.PropLabelTicks)
        return;
    c.LbProp.clear();
    c.LbProp.hide();
    c.host.PropLabelTick = 0;
    c.host.PropLabelOn = false;
    c.TimerProp.stop();
}
