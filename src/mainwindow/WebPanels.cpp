/*
 * Drives the table's advert panel and its seat-shuffle display. ShowAdvert reads the advert
 * address from the log-in answer and derives the shuffle page's address from it. The advert's page
 * view is made on first use and only moves over Bird when its page completes without an error.
 * PlaceShuffleDisplay sizes the banner and computes the page's rectangle, and StartShuffleDisplay
 * shows them and starts the 300 ms timer that cycles the four captions. StopShuffleDisplay hides
 * everything and clears the table's shuffle flags.
 */
#include "mainwindow/WebPanels.h"

#include <QLabel>
#include <QVBoxLayout>

#include "model/DesignScale.h"
#include "model/ImageControl.h"
#include "model/TableControls.h"
#include "model/TableState.h"
#include "net/WireText.h"
#include "platform/PlainLabel.h"
#include "platform/ResourcePictures.h"
#include "platform/SongFont.h"
#include "platform/WebPanel.h"

namespace {

constexpr int kShuffleCaptionWidth = 185;
constexpr int kShuffleCaptionHeight = 25;
constexpr double kShuffleCaptionPoints = 14.25;
constexpr int kShuffleTimerMs = 300;
constexpr int kAdPageOffset = 16;
constexpr int kAdPageLength = 100;
constexpr int kAdvertInset = 2;

// A hidden, centred 185x25 caption in dark red SongFont at 14.25 points. Its size is fixed here,
// and PlaceShuffleDisplay gives it its place.
QLabel* MakeShuffleCaption(QWidget* parent)
{
    auto* label = new PlainLabel(parent);
    label->resize(kShuffleCaptionWidth, kShuffleCaptionHeight);
    label->setAlignment(Qt::AlignCenter);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(0xC0, 0, 0));
    label->setPalette(palette);
    label->setFont(SongFont(kShuffleCaptionPoints));
    label->hide();
    return label;
}

} // namespace

// The banner and the caption are children of Pic1, so they sit on the table area. Each caption is
// the same text followed by i + 2 dots (2 to 5), so the cycling caption appears to grow.
WebPanels::WebPanels(TableControls& controls, TableState& table, SystemBrowser& browser, WebTransfers& transfers)
    : ImgShuffle(new ImageControl(controls.Pic1, false))
    , LblShuffle(MakeShuffleCaption(controls.Pic1))
    , controls_(controls)
    , table_(table)
    , browser_(browser)
    , transfers_(transfers)
{
    ImgShuffle->hide();
    for (int i = 0; i < 4; ++i)
        ShuffleCaption[i] = QStringLiteral("正在随机换座中") + QString(i + 2, QLatin1Char('.'));
    TimerShuffle.setInterval(kShuffleTimerMs);
    connect(&TimerShuffle, &QTimer::timeout, this, &WebPanels::TimerShuffle_Timer);
}

// The view is made on the first call, and its signals are connected only here, so each is
// connected once. The margin-free layout keeps the view filling WebBrowser1 at whatever size that
// container has.
WebPanel& WebPanels::AdvertPanel()
{
    if (!Advert) {
        Advert = new WebPanel(controls_.WebBrowser1, browser_, transfers_);
        auto* fill = new QVBoxLayout(controls_.WebBrowser1);
        fill->setContentsMargins(0, 0, 0, 0);
        fill->addWidget(Advert);
        connect(Advert, &WebPanel::DocumentComplete, this, &WebPanels::WebBrowser1_DocumentComplete);
        connect(Advert, &WebPanel::NavigateError, this, &WebPanels::WebBrowser1_NavigateError);
    }
    return *Advert;
}

// The view takes shufflePagePlace_ when it is made; before any PlaceShuffleDisplay that is still a
// null QRect.
WebPanel& WebPanels::ShufflePage()
{
    if (!WebBrowser2) {
        WebBrowser2 = new WebPanel(controls_.Pic1, browser_, transfers_);
        WebBrowser2->setGeometry(shufflePagePlace_);
        connect(WebBrowser2, &WebPanel::NavigateError, this, &WebPanels::WebBrowser2_NavigateError);
    }
    return *WebBrowser2;
}

void WebPanels::ShowAdvert(const MessageFrame& loginAnswer)
{
    // An empty address returns before ShufflePageUrl or the panel are touched, so those keep
    // whatever an earlier answer set.
    AdPage = SingleByteText(&loginAnswer[kAdPageOffset], kAdPageLength);
    if (AdPage.isEmpty())
        return;
    ShufflePageUrl = AdPage + QStringLiteral(".gamead");
    // The container shows at once where it stands; WebBrowser1_DocumentComplete moves it to Bird's
    // corner when the page finishes.
    AdvertPanel().Navigate(AdPage);
    controls_.WebBrowser1->show();
}

void WebPanels::LoadShuffleBanner()
{
    // The picture is set only once; later calls keep the existing picture and the size it gave the
    // banner.
    if (ImgShuffle->HasPicture())
        return;
    ImgShuffle->SetPicture(LayoutPicture(QStringLiteral("shuffle-banner")), ImageControl::kLayoutPicture);
}

void WebPanels::PlaceShuffleDisplay()
{
    // The banner needs its picture before its size is read below. At the small scale, design (136,
    // 520) becomes 106.25 and 406.25, which are placed at (106, 406). The caption then sits at 406
    // + 4.6875 = 410.6875, which rounds to 411.
    LoadShuffleBanner();
    const DesignScale scale(table_.ScaleX, table_.ScaleY);
    DesignScale::Place(*ImgShuffle, scale.X(136), scale.Y(520));
    DesignScale::Place(*LblShuffle, ImgShuffle->x(), ImgShuffle->y() + scale.Y(6));
    // For a banner h pixels high, the page starts h pixels below the banner's top and is 2h high.
    // An existing view is moved now, and a view made later takes this rectangle.
    shufflePagePlace_ = QRect(ImgShuffle->x(), ImgShuffle->y() + ImgShuffle->height(), ImgShuffle->width(),
                              2 * ImgShuffle->height());
    if (WebBrowser2)
        WebBrowser2->setGeometry(shufflePagePlace_);
}

void WebPanels::StartShuffleDisplay()
{
    LoadShuffleBanner();
    ImgShuffle->show();
    ImgShuffle->raise();
    LblShuffle->show();
    LblShuffle->raise();
    // Caption 0 shows now and ShuffleIdx is reset to 0, so the first tick shows caption 0 again;
    // after that the ticks run 1, 2, 3, 0.
    TimerShuffle.start(kShuffleTimerMs);
    LblShuffle->setText(ShuffleCaption[0]);
    WebPanel& page = ShufflePage();
    page.Navigate(ShufflePageUrl);
    page.raise();
    page.show();
    ShuffleIdx = 0;
    table_.Shuffling = true;
}

void WebPanels::StopShuffleDisplay(bool stopTimer)
{
    // With stopTimer false the timer keeps changing the hidden caption's text.
    if (stopTimer)
        TimerShuffle.stop();
    LblShuffle->hide();
    ImgShuffle->hide();
    HideShufflePage();
    table_.ShufflePending = false;
    table_.Shuffling = false;
}

void WebPanels::WebBrowser1_DocumentComplete()
{
    // Once an error is seen, no later page completion shows the advert, because WebAdError is
    // never cleared.
    if (WebAdError)
        return;
    QWidget* panel = controls_.WebBrowser1;
    // The panel is inset 2 pixels from Bird's top-left corner; Bird at (100, 50) puts it at (102,
    // 52).
    panel->move(controls_.Bird->x() + kAdvertInset, controls_.Bird->y() + kAdvertInset);
    panel->raise();
    panel->show();
}

void WebPanels::WebBrowser1_NavigateError()
{
    controls_.WebBrowser1->hide();
    WebAdError = true;
}

void WebPanels::HideShufflePage()
{
    // The shuffle view may not exist yet if no shuffle was ever started.
    if (WebBrowser2)
        WebBrowser2->hide();
}

void WebPanels::WebBrowser2_NavigateError() { HideShufflePage(); }

void WebPanels::TimerShuffle_Timer()
{
    // An index outside 0 to 3 starts the cycle again at 0.
    if (ShuffleIdx < 0 || ShuffleIdx > 3)
        ShuffleIdx = 0;
    LblShuffle->setText(ShuffleCaption[ShuffleIdx]);
    // Index 3 wraps to 0; the cast matches the int16_t field.
    ShuffleIdx = static_cast<int16_t>((ShuffleIdx + 1) % 4);
}
