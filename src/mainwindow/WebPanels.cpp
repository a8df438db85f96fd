#include "mainwindow/WebPanels.h"

#include <QLabel>
#include <QVBoxLayout>

#include "model/DesignScale.h"
#include "model/ImageControl.h"
#include "model/TableControls.h"
#include "model/TableState.h"
#include "net/WireText.h"
#include "platform/ResourcePictures.h"
#include "platform/WebPanel.h"

namespace {

constexpr int kShuffleCaptionWidth = 185;
constexpr int kShuffleCaptionHeight = 25;
constexpr double kShuffleCaptionPoints = 14.25;
constexpr int kShuffleTimerMs = 300;
constexpr int kAdPageOffset = 16;
constexpr int kAdPageLength = 100;
constexpr int kAdvertInset = 2;

QLabel* MakeShuffleCaption(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->resize(kShuffleCaptionWidth, kShuffleCaptionHeight);
    label->setAlignment(Qt::AlignCenter);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(0xC0, 0, 0));
    label->setPalette(palette);
    QFont font;
    font.setFamilies({QStringLiteral("宋体"), QStringLiteral("SimSun"), QStringLiteral("WenQuanYi Micro Hei")});
    font.setPointSizeF(kShuffleCaptionPoints);
    label->setFont(font);
    label->hide();
    return label;
}

} // namespace

WebPanels::WebPanels(TableControls& controls, TableState& table)
    : Advert(new WebPanel(controls.WebBrowser1))
    , WebBrowser2(new WebPanel(controls.Pic1))
    , ImgShuffle(new ImageControl(controls.Pic1, false))
    , LblShuffle(MakeShuffleCaption(controls.Pic1))
    , controls_(controls)
    , table_(table)
{
    auto* fill = new QVBoxLayout(controls.WebBrowser1);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(Advert);

    ImgShuffle->SetPicture(LayoutPicture(QStringLiteral("shuffle-banner")), ImageControl::kLayoutPicture);
    ImgShuffle->hide();
    WebBrowser2->hide();
    for (int i = 0; i < 4; ++i)
        ShuffleCaption[i] = QStringLiteral("正在随机换座中") + QString(i + 2, QLatin1Char('.'));
    TimerShuffle.setInterval(kShuffleTimerMs);

    connect(Advert, &WebPanel::DocumentComplete, this, &WebPanels::WebBrowser1_DocumentComplete);
    connect(Advert, &WebPanel::NavigateError, this, &WebPanels::WebBrowser1_NavigateError);
    connect(WebBrowser2, &WebPanel::NavigateError, this, &WebPanels::WebBrowser2_NavigateError);
    connect(&TimerShuffle, &QTimer::timeout, this, &WebPanels::TimerShuffle_Timer);
}

void WebPanels::ShowAdvert(const MessageFrame& loginAnswer)
{
    AdPage = SingleByteText(&loginAnswer[kAdPageOffset], kAdPageLength);
    if (AdPage.isEmpty())
        return;
    ShufflePageUrl = AdPage + QStringLiteral(".gamead");
    Advert->Navigate(AdPage);
    controls_.WebBrowser1->show();
}

void WebPanels::PlaceShuffleDisplay()
{
    const DesignScale scale(table_.ScaleX, table_.ScaleY);
    DesignScale::Place(*ImgShuffle, scale.X(136), scale.Y(520));
    DesignScale::Place(*LblShuffle, ImgShuffle->x(), ImgShuffle->y() + scale.Y(6));
    WebBrowser2->setGeometry(ImgShuffle->x(), ImgShuffle->y() + ImgShuffle->height(), ImgShuffle->width(),
                             2 * ImgShuffle->height());
}

void WebPanels::StartShuffleDisplay()
{
    ImgShuffle->show();
    ImgShuffle->raise();
    LblShuffle->show();
    LblShuffle->raise();
    TimerShuffle.start(kShuffleTimerMs);
    LblShuffle->setText(ShuffleCaption[0]);
    WebBrowser2->Navigate(ShufflePageUrl);
    WebBrowser2->raise();
    WebBrowser2->show();
    ShuffleIdx = 0;
    table_.Shuffling = true;
}

void WebPanels::StopShuffleDisplay(bool stopTimer)
{
    if (stopTimer)
        TimerShuffle.stop();
    LblShuffle->hide();
    ImgShuffle->hide();
    WebBrowser2->hide();
    table_.ShufflePending = false;
    table_.Shuffling = false;
}

void WebPanels::WebBrowser1_DocumentComplete()
{
    if (WebAdError)
        return;
    QWidget* panel = controls_.WebBrowser1;
    panel->move(controls_.Bird->x() + kAdvertInset, controls_.Bird->y() + kAdvertInset);
    panel->raise();
    panel->show();
}

void WebPanels::WebBrowser1_NavigateError()
{
    controls_.WebBrowser1->hide();
    WebAdError = true;
}

void WebPanels::WebBrowser2_NavigateError() { WebBrowser2->hide(); }

void WebPanels::TimerShuffle_Timer()
{
    if (ShuffleIdx < 0 || ShuffleIdx > 3)
        ShuffleIdx = 0;
    LblShuffle->setText(ShuffleCaption[ShuffleIdx]);
    ShuffleIdx = static_cast<int16_t>((ShuffleIdx + 1) % 4);
}
