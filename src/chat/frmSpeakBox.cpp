/*
 * Builds and runs one speech-bubble window. The constructor makes four hidden seat pictures and a
 * word-wrapped phrase label, and wires the fade timer. Shape turns one seat's picture into the
 * window's background, size and mask. showMe places the window and restarts the fade, which
 * tmrFadeIn_Timer advances on every tick.
 */
#include "chat/frmSpeakBox.h"

#include <QLabel>
#include <QPalette>

#include "chat/SpeakBoxes.h"
#include "model/ImageControl.h"
#include "platform/PlainLabel.h"
#include "platform/ResourcePictures.h"
#include "platform/SongFont.h"
#include "platform/Translucency.h"
#include "results/ResultWindowParts.h"

namespace {

// The fade counts ticks. A tick every 16 ms, the pace of a desktop's standard timer, shows a
// bubble for about five seconds with the usual fade values.
constexpr int kFadeTickMs = 16;

} // namespace

frmSpeakBox::frmSpeakBox(bool translucentWindows, QWidget* parent)
    : QWidget(parent)
    , translucentWindows_(translucentWindows)
{
    setWindowTitle(QStringLiteral("speakbox"));
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_ShowWithoutActivating);
    // All four seat pictures are loaded up front and stay hidden. They serve only as sources, so
    // Shape just picks the seat's one.
    for (int seat = 0; seat < static_cast<int>(imgSpeakBox.size()); ++seat) {
        imgSpeakBox[seat] = new ImageControl(this, false);
        imgSpeakBox[seat]->SetPicture(LayoutPicture(QStringLiteral("speak-box-%1").arg(seat)),
                                      ImageControl::kLayoutPicture);
        imgSpeakBox[seat]->hide();
    }
    labPhrase = new PlainLabel(this);
    labPhrase->resize(140, 50);
    labPhrase->setWordWrap(true);
    labPhrase->setAttribute(Qt::WA_TranslucentBackground);
    labPhrase->setFont(SongFont(10.5, false));
    tmrFadeIn.setInterval(kFadeTickMs);
    connect(&tmrFadeIn, &QTimer::timeout, this, &frmSpeakBox::tmrFadeIn_Timer);
}

void frmSpeakBox::Shape(int seat, int32_t& key)
{
    Tag = QStringLiteral("speak%1").arg(seat);
    const QPixmap& picture = imgSpeakBox[static_cast<size_t>(seat)]->Picture();
    // The window is hidden before reshaping. A seat without a picture still gets its Tag, but its
    // size, background and mask are left unchanged.
    hide();
    if (picture.isNull())
        return; // no picture: an unshaped, empty bubble
    QPalette background = palette();
    background.setBrush(QPalette::Window, picture);
    setPalette(background);
    setAutoFillBackground(true);
    setFixedSize(picture.size());
    setMask(BubbleRegion(picture.toImage(), key));
}

void frmSpeakBox::showMe(int16_t seat, const QString& phrase, int16_t perc, int16_t fadeIn, int16_t fadeOut,
                         int16_t showTime, QRect mainWindow, float scaleX, float scaleY)
{
    // A seat outside 0-3 keeps the window where it is, but the fade still restarts.
    if (seat >= 0 && seat < static_cast<int16_t>(imgSpeakBox.size()))
        move(ShownPosition(seat, mainWindow, scaleX, scaleY));
    FadePeak = perc;
    FadeInStep = fadeIn;
    FadeOutStep = fadeOut;
    FadeShowTime = showTime;
    labPhrase->setText(phrase);
    tmrFadeIn.start();
    // The level is reset after start() returns, so the first tick always counts from 0.
    FadeLevel = 0;
}

void frmSpeakBox::tmrFadeIn_Timer()
{
    // Example: peak 200, step 5, showTime 100. The opacity follows 5, 10 … 195 and then holds.
    // Once the level passes 300 (at 305), the peak drops by the fade-out step on each tick while
    // the level keeps rising, so the hold condition stays true until the peak reaches 1 or below.
    FadeLevel = static_cast<int16_t>(FadeLevel + FadeInStep);
    if (FadeLevel < FadePeak)
        SetTranslucent(*this, translucentWindows_, FadeLevel);
    if (FadeLevel > FadePeak + FadeShowTime) {
        FadePeak = static_cast<int16_t>(FadePeak - FadeOutStep);
        SetTranslucent(*this, translucentWindows_, FadePeak);
        if (FadePeak <= 1) {
            tmrFadeIn.stop();
            labPhrase->clear();
            // The window is not hidden. A later showMe for a seat 0-3 moves it back.
            move(-2 * width(), y());
        }
    }
}
