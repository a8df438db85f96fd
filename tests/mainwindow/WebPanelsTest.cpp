/*
 * Tests WebPanels, which shows an advert page whose address arrives in the login answer and, while
 * seats are shuffled, a banner with a cycling caption above a second page. LoginAnswer builds the
 * frame that ShowAdvert reads. Until spins the Qt event loop for results that arrive later, such
 * as a failed page load. The timer handler is called directly so the caption cycle can be traced
 * step by step. Link clicks are checked against the fixture's fake browser, which records the
 * opened URLs.
 */
#include "InputFixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>

#include "mainwindow/WebPanels.h"
#include "model/ImageControl.h"
#include "platform/WebPanel.h"

namespace {

class WebPanelsTest : public InputTest {
protected:
    WebPanels& web() { return input.web; }
    QWidget* Advert() { return controls().WebBrowser1; }

    // Builds an all-zero frame with byte 3 set to 18 and the address copied from byte 16 on.
    static MessageFrame LoginAnswer(const QByteArray& address)
    {
        MessageFrame frame{};
        frame[3] = 18;
        std::copy(address.cbegin(), address.cend(), frame.begin() + 16);
        return frame;
    }
    // Runs the event loop until the condition holds (at most two seconds).
    static bool Until(const std::function<bool()>& condition)
    {
        QElapsedTimer timer;
        timer.start();
        // Each pass handles events for up to 10 ms, and the loop gives up once two seconds have
        // passed.
        while (!condition() && timer.elapsed() < 2000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        // Checked again so that a timeout returns false, not the state seen before the last pass.
        return condition();
    }
};

TEST_F(WebPanelsTest, StartsHiddenWithTheShuffleCaptionsAndNoPageView)
{
    EXPECT_TRUE(Advert()->isHidden());
    EXPECT_EQ(web().Advert, nullptr);
    EXPECT_EQ(web().WebBrowser2, nullptr);
    EXPECT_TRUE(web().ImgShuffle->isHidden());
    EXPECT_TRUE(web().LblShuffle->isHidden());
    EXPECT_FALSE(web().TimerShuffle.isActive());
    // The captions differ only in the number of trailing dots, and the timer steps through them.
    EXPECT_EQ(web().ShuffleCaption[0], QStringLiteral("正在随机换座中.."));
    EXPECT_EQ(web().ShuffleCaption[3], QStringLiteral("正在随机换座中....."));
}

TEST_F(WebPanelsTest, LoginAnswerCarriesTheAdvertAddress)
{
    web().ShowAdvert(LoginAnswer(QByteArrayLiteral("http://127.0.0.1:1/a")));
    EXPECT_EQ(web().AdPage, QStringLiteral("http://127.0.0.1:1/a"));
    // The shuffle page address is the advert address with ".gamead" appended.
    EXPECT_EQ(web().ShufflePageUrl, QStringLiteral("http://127.0.0.1:1/a.gamead"));
    EXPECT_FALSE(Advert()->isHidden()) << "shown at once";

    // An address of 100 characters without a zero byte is taken whole; byte 116 is not read.
    MessageFrame full = LoginAnswer(QByteArray(100, 'x'));
    // Byte 116 is the first byte after the 100 address bytes that start at 16; it is made nonzero
    // to show reading stops at 100 bytes.
    full[116] = 'y';
    web().ShowAdvert(full);
    EXPECT_EQ(web().AdPage, QString(100, QLatin1Char('x')));

    // No address: nothing loads, the panel stays as it is and the shuffle address keeps its value.
    Advert()->hide();
    // An empty address leaves ShufflePageUrl as the previous call set it, so it still holds the
    // 100-character address.
    web().ShowAdvert(LoginAnswer({}));
    EXPECT_TRUE(web().AdPage.isEmpty());
    EXPECT_EQ(web().ShufflePageUrl, QString(100, QLatin1Char('x')) + QStringLiteral(".gamead"));
    EXPECT_TRUE(Advert()->isHidden());
}

TEST_F(WebPanelsTest, LoadedAdvertSitsOverItsFrameUntilTheFirstNavigationError)
{
    Advert()->move(0, 0);
    web().WebBrowser1_DocumentComplete();
    // A loaded advert sits 2 pixels right of and below Bird's position.
    const QPoint overFrame = controls().Bird->pos() + QPoint(2, 2);
    EXPECT_EQ(Advert()->pos(), overFrame);
    EXPECT_FALSE(Advert()->isHidden());

    // WebAdError stays set after the navigation error, so a later DocumentComplete neither moves
    // the panel nor shows it.
    web().WebBrowser1_NavigateError();
    EXPECT_TRUE(Advert()->isHidden());
    EXPECT_TRUE(web().WebAdError);
    Advert()->move(0, 0);
    web().WebBrowser1_DocumentComplete();
    EXPECT_EQ(Advert()->pos(), QPoint(0, 0));
    EXPECT_TRUE(Advert()->isHidden());
}

TEST_F(WebPanelsTest, AdvertThatIsNoWebAddressLoadsNothingAndHides)
{
    web().ShowAdvert(LoginAnswer(QByteArrayLiteral("file:///etc/passwd")));
    // The error for an address that is not a web address is reported through the event loop, hence
    // the wait.
    EXPECT_TRUE(Until([&] { return web().WebAdError; }));
    EXPECT_TRUE(Advert()->isHidden());
    EXPECT_TRUE(web().Advert->toPlainText().isEmpty());
}

TEST_F(WebPanelsTest, ShuffleDisplayPlacesStartsCyclesAndEnds)
{
    web().PlaceShuffleDisplay();
    const QRect banner = web().ImgShuffle->geometry();
    EXPECT_EQ(banner.topLeft(), QPoint(136, 520));
    EXPECT_EQ(web().LblShuffle->pos(), QPoint(136, 526));

    table().ShufflePending = true;
    web().StartShuffleDisplay();
    // The shuffle page sits right below the banner, as wide as the banner and twice as tall.
    EXPECT_EQ(web().WebBrowser2->geometry(), QRect(136, 520 + banner.height(), banner.width(), 2 * banner.height()));
    EXPECT_TRUE(table().Shuffling);
    EXPECT_TRUE(table().ShufflePending) << "only readying clears it";
    EXPECT_FALSE(web().ImgShuffle->isHidden());
    EXPECT_FALSE(web().WebBrowser2->isHidden());
    EXPECT_EQ(web().TimerShuffle.interval(), 300);
    EXPECT_TRUE(web().TimerShuffle.isActive());

    QStringList shown{web().LblShuffle->text()};
    // The label is read once before the ticks and once after each of five ticks.
    for (int tick = 0; tick < 5; ++tick) {
        web().TimerShuffle_Timer();
        shown << web().LblShuffle->text();
    }
    const QStringList c(web().ShuffleCaption.begin(), web().ShuffleCaption.end());
    // The first tick repeats caption 0, then captions 1 to 3 follow and the fifth tick wraps back
    // to 0.
    EXPECT_EQ(shown, (QStringList{c[0], c[0], c[1], c[2], c[3], c[0]}));

    // Passing false hides everything and clears both table flags but keeps the timer running; only
    // true stops it.
    web().StopShuffleDisplay(false);
    EXPECT_TRUE(web().ImgShuffle->isHidden());
    EXPECT_TRUE(web().LblShuffle->isHidden());
    EXPECT_TRUE(web().WebBrowser2->isHidden());
    EXPECT_FALSE(table().Shuffling);
    EXPECT_FALSE(table().ShufflePending);
    EXPECT_TRUE(web().TimerShuffle.isActive()) << "stopped only when asked";
    web().StopShuffleDisplay(true);
    EXPECT_FALSE(web().TimerShuffle.isActive());
}

TEST_F(WebPanelsTest, ShufflePageErrorHidesOnlyThePage)
{
    // No advert address has come: the shuffle page's address is empty and loads nothing.
    web().StartShuffleDisplay();
    // The empty page address fails to load, which hides WebBrowser2 alone; the banner, caption,
    // timer and advert error flag are untouched.
    EXPECT_TRUE(Until([&] { return web().WebBrowser2->isHidden(); }));
    EXPECT_FALSE(web().ImgShuffle->isHidden());
    EXPECT_FALSE(web().LblShuffle->isHidden());
    EXPECT_TRUE(web().TimerShuffle.isActive());
    EXPECT_FALSE(web().WebAdError);
}

TEST_F(WebPanelsTest, ALinkInEitherPageOpensTheSystemBrowser)
{
    web().ShowAdvert(LoginAnswer(QByteArrayLiteral("http://127.0.0.1:1/a")));
    web().StartShuffleDisplay();
    ASSERT_NE(web().Advert, nullptr);
    ASSERT_NE(web().WebBrowser2, nullptr);
    // The signals are emitted directly, and the fake browser records the URLs in the order they
    // arrive.
    emit web().Advert->anchorClicked(QUrl(QStringLiteral("http://example.org/offer")));
    emit web().WebBrowser2->anchorClicked(QUrl(QStringLiteral("https://example.org/seats")));
    EXPECT_EQ(browser.opened, (std::vector<QUrl>{QUrl(QStringLiteral("http://example.org/offer")),
                                                 QUrl(QStringLiteral("https://example.org/seats"))}));
}

} // namespace
