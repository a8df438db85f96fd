#pragma once

#include <QRect>
#include <QTimer>
#include <QWidget>

#include <array>
#include <cstdint>

class ImageControl;
class QLabel;

// A speech bubble "speakbox": a borderless window of its own shape, cut out of the bubble picture
// of its relative seat, showing a quick phrase beside the seat's avatar. `showMe` places it and
// starts its fade: the opacity climbs by the fade-in step per tick while below the peak, holds
// until the counter has risen `showTime` above the peak, then falls by the fade-out step per
// tick; once at 1 or below the fade ends, the phrase is emptied and the window moves off-screen
// to the left (still visible there).
class frmSpeakBox final : public QWidget {
    Q_OBJECT

public:
    frmSpeakBox(bool translucentWindows, QWidget* parent);

    // Takes the bubble picture of `seat` (0-3) as its picture, size and shape: the window consists
    // of the picture's pixels that differ from the key colour (see BubbleRegion). `key` below 1
    // is replaced by the colour of the picture's top-left pixel. Tags the window "speak<seat>".
    void Shape(int seat, int32_t& key);

    // Places the bubble for `seat` (any other seat leaves it where it is), shows the phrase and
    // starts the fade from its beginning.
    void showMe(int16_t seat, const QString& phrase, int16_t perc, int16_t fadeIn, int16_t fadeOut,
                int16_t showTime, QRect mainWindow, float scaleX, float scaleY);
    // One fade step.
    void tmrFadeIn_Timer();

    QString Tag; // "speak" and the seat number once shaped
    std::array<ImageControl*, 4> imgSpeakBox{};
    QLabel* labPhrase = nullptr;
    QTimer tmrFadeIn;

    int16_t FadeLevel = 0;
    int16_t FadePeak = 0;
    int16_t FadeInStep = 0;
    int16_t FadeOutStep = 0;
    int16_t FadeShowTime = 0;

private:
    bool translucentWindows_; // the fade shows only where the desktop draws translucent windows
};
