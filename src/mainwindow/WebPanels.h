#pragma once

#include <QObject>
#include <QRect>
#include <QString>
#include <QTimer>

#include <array>
#include <cstdint>

#include "net/MessageFrame.h"

class ImageControl;
class QLabel;
class SystemBrowser;
class WebPanel;
class WebTransfers;
struct TableControls;
struct TableState;

// The table's two web panels: the advert in `WebBrowser1` over the frame picture `Bird`, its
// address sent by the log-in answer, and the seat-shuffle display (`ImgShuffle`, the cycling
// caption `LblShuffle` and the page `WebBrowser2`) shown while the server reseats the players.
// Built once with the main window, all hidden, with the start-up's captions; the banner's picture
// is taken and each page view made when first needed. A click on a link in either page opens the
// system browser. Both pages' transfers go through the program's one WebTransfers.
class WebPanels final : public QObject {
    Q_OBJECT

public:
    WebPanels(TableControls& controls, TableState& table, SystemBrowser& browser, WebTransfers& transfers);

    QString AdPage;         // the advert address of the last log-in answer that carried one
    QString ShufflePageUrl; // AdPage followed by ".gamead"; empty until an advert address arrives
    bool WebAdError = false; // the advert reported a navigation error; never cleared
    std::array<QString, 4> ShuffleCaption;
    int16_t ShuffleIdx = 0; // the caption the next timer tick shows

    WebPanel* Advert = nullptr;      // the page view filling WebBrowser1, once it has had a page
    WebPanel* WebBrowser2 = nullptr; // the shuffle page, once it has had one
    ImageControl* ImgShuffle;
    QLabel* LblShuffle;
    QTimer TimerShuffle;

    // The log-in answer's advert address (bytes 16-115, single-byte text up to the first zero
    // byte): when there is one, the shuffle page's address follows from it and the advert panel
    // loads it and shows at once.
    void ShowAdvert(const MessageFrame& loginAnswer);

    // A reseating was announced: the banner at design (136, 520), the caption 6 design pixels
    // below its top, the page right below it at its width and twice its height.
    void PlaceShuffleDisplay();
    // Shows the banner and caption, starts the caption's timer and loads the shuffle page.
    void StartShuffleDisplay();
    // Hides the banner, caption and page and clears ShufflePending and Shuffling; the caption's
    // timer stops only when asked.
    void StopShuffleDisplay(bool stopTimer);
    void HideShufflePage();

    void WebBrowser1_DocumentComplete();
    void WebBrowser1_NavigateError();
    void WebBrowser2_NavigateError();
    void TimerShuffle_Timer();

private:
    // The banner's picture, which gives it its size, taken when it is first placed or shown.
    void LoadShuffleBanner();
    // The page views, made on first use.
    WebPanel& AdvertPanel();
    WebPanel& ShufflePage();

    TableControls& controls_;
    TableState& table_;
    SystemBrowser& browser_;
    WebTransfers& transfers_;
    QRect shufflePagePlace_;
};
