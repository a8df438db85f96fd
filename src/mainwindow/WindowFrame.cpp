/*
 * Builds and paints the main window's skinned frame and runs its title-bar buttons. The
 * constructor makes the icon, caption, drag label and two buttons. DrawSkinFrame must run before
 * anything is painted, because it records the size that paintEvent cuts the skin for and places
 * the title controls, working in twips converted to pixels. Mouse events on the drag label and the
 * buttons reach eventFilter, which swaps pictures from each button's hidden picture labels and
 * calls out through Actions. TitleButtonsNormal keeps the pictures from being reset on every
 * pointer move.
 */
#include "mainwindow/WindowFrame.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

#include "platform/PlainLabel.h"
#include "platform/SongFont.h"

namespace {

// The window layout works in twips, 15 to a pixel.
int Px(int twips)
{
    // 240 twips gives 16 pixels, and 25 twips gives 1.67, which rounds to 2.
    return qRound(twips / 15.0);
}

constexpr int kTitleButtonTwips = 240; // the 16x16 pixel title-bar buttons

} // namespace

// For a 1040x796 window, the top edge is stretched to 1024 pixels at x 8, the side edges to 768
// pixels from y 20, and the bottom band starts at y 788.
std::vector<SkinPiece> SkinFramePieces(QSize window)
{
    const int w = window.width();
    const int h = window.height();
    // The skin has a 20-pixel title band, an 8-pixel bottom band, 8-pixel side columns at x 0 and
    // x 38, and the 8-pixel middle column at x 8 that is stretched along the top and bottom.
    return {
        {{0, 0, 8, 20}, {0, 0, 8, 20}},
        {{8, 0, 8, 20}, {8, 0, w - 16, 20}},
        {{38, 0, 8, 20}, {w - 8, 0, 8, 20}},
        {{0, 20, 8, 192}, {0, 20, 8, h - 28}},
        {{38, 20, 8, 192}, {w - 8, 20, 8, h - 28}},
        {{0, 212, 8, 8}, {0, h - 8, 8, 8}},
        {{8, 212, 8, 8}, {8, h - 8, w - 16, 8}},
        {{38, 212, 8, 8}, {w - 8, h - 8, 8, 8}},
    };
}

// lower() keeps the frame beneath its siblings, so Pic1 covers it. Mouse tracking lets
// mouseMoveEvent see moves made without a pressed button.
WindowFrame::WindowFrame(QWidget* mainWindow, FramePictures pictures, Actions actions)
    : QWidget(mainWindow)
    , mainWindow_(mainWindow)
    , pictures_(std::move(pictures))
    , actions_(std::move(actions))
{
    setObjectName(QStringLiteral("WindowFrame"));
    setMouseTracking(true);
    setGeometry(mainWindow->rect());
    lower();

    ImgIcon = new PlainLabel(this);
    ImgIcon->setObjectName(QStringLiteral("ImgIcon"));
    ImgIcon->setGeometry(Px(50), Px(50), Px(240), Px(240));

    lcaption = new PlainLabel(QStringLiteral("Velmo麻将"), this);
    lcaption->setObjectName(QStringLiteral("lcaption"));
    lcaption->setFont(SongFont(10.5, true));
    lcaption->adjustSize();

    // The drag label gets its geometry only in DrawSkinFrame.
    LbMove = new PlainLabel(this);
    LbMove->setObjectName(QStringLiteral("LbMove"));
    LbMove->setMouseTracking(true);
    LbMove->installEventFilter(this);

    MakeButton(ImgClose, pictures_.close, QStringLiteral("关闭"));
    MakeButton(ImgMin, pictures_.minimise, QStringLiteral("最小化"));
    ImgClose[0]->setObjectName(QStringLiteral("ImgClose"));
    ImgMin[0]->setObjectName(QStringLiteral("ImgMin"));
}

// Label 0 is the visible button, and it has no picture until DrawSkinFrame gives it the normal
// one. Labels 1 to 3 hold pictures 0 to 2, stay hidden and serve as the store the handlers copy
// from. Only label 0 gets the tool tip, cursor and filter.
void WindowFrame::MakeButton(std::array<QLabel*, 4>& button, const std::array<QPixmap, 3>& pictures,
                             const QString& toolTip)
{
    for (int i = 0; i < 4; ++i) {
        button[i] = new PlainLabel(this);
        button[i]->resize(Px(kTitleButtonTwips), Px(kTitleButtonTwips));
        if (i > 0) {
            button[i]->setPixmap(pictures[i - 1]);
            button[i]->hide();
        }
    }
    SetPlainToolTip(*button[0], toolTip);
    button[0]->setCursor(Qt::PointingHandCursor);
    button[0]->setMouseTracking(true);
    button[0]->installEventFilter(this);
}

void WindowFrame::DrawSkinFrame()
{
    // The frame follows the window's current rectangle, and setting painted_ lets paintEvent draw.
    setGeometry(mainWindow_->rect());
    paintedSize_ = mainWindow_->size();
    painted_ = true;
    update();

    // Without a window icon, ImgIcon keeps its constructor place and shows no picture.
    if (!mainWindow_->windowIcon().isNull()) {
        ImgIcon->setScaledContents(true);
        ImgIcon->setPixmap(mainWindow_->windowIcon().pixmap(Px(240), Px(240)));
        ImgIcon->setGeometry(Px(50), Px(50), Px(240), Px(240));
    }

    // A 1040-pixel window is 15600 twips wide. The close button goes at 15600 - 240 - 70 = 15290
    // twips (1019 pixels) and the minimise button at 15290 - 240 - 30 = 15020 twips (1001 pixels),
    // both 25 twips (2 pixels) down.
    const int width = paintedSize_.width() * 15;
    const int closeLeft = width - kTitleButtonTwips - 70;
    const int minLeft = closeLeft - kTitleButtonTwips - 30;
    ImgClose[0]->move(Px(closeLeft), Px(25));
    ImgClose[0]->setPixmap(pictures_.close[0]);
    ImgClose[0]->raise();
    ImgMin[0]->move(Px(minLeft), Px(25));
    ImgMin[0]->setPixmap(pictures_.minimise[0]);
    ImgMin[0]->raise();

    // The drag label runs from 290 twips up to the minimise button and is 290 twips (19 pixels)
    // high; for a 1040-pixel window it is Px(14730) = 982 pixels wide.
    LbMove->setGeometry(Px(290), 0, Px(minLeft - 290), Px(kTitleButtonTwips + 50));

    lcaption->move(Px(300), Px(25));
    QPalette palette = lcaption->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    lcaption->setPalette(palette);
}

void WindowFrame::paintEvent(QPaintEvent*)
{
    // Nothing is painted before the first DrawSkinFrame.
    if (!painted_)
        return;
    QPainter painter(this);
    for (const SkinPiece& piece : SkinFramePieces(paintedSize_)) {
        // Without a skin picture, each piece is filled with a plain colour.
        if (pictures_.skin.isNull())
            painter.fillRect(piece.destination, QColor(0x2b, 0x4f, 0x6e));
        else
            painter.drawPixmap(piece.destination, pictures_.skin, piece.source);
    }
}

void WindowFrame::ImgClose_Click()
{
    // The close button runs toolbar action 8.
    if (actions_.AnNiu_Click)
        actions_.AnNiu_Click(8);
}

void WindowFrame::ImgMin_Click()
{
    // The window is minimised first, then toolbar action 4 runs.
    mainWindow_->setWindowState(mainWindow_->windowState() | Qt::WindowMinimized);
    if (actions_.AnNiu_Click)
        actions_.AnNiu_Click(4);
}

void WindowFrame::TitleButton_MouseMove(std::array<QLabel*, 4>& button)
{
    // The hover picture is copied only on the first move after a restore. Later moves do nothing
    // until RestoreTitleButtons sets the flag again.
    if (!TitleButtonsNormal)
        return;
    button[0]->setPixmap(button[2]->pixmap());
    TitleButtonsNormal = false;
}

void WindowFrame::TitleButton_MouseDown(std::array<QLabel*, 4>& button)
{
    button[0]->setPixmap(button[3]->pixmap());
}

// After a release, the hover picture stays until a move over the frame or the drag label restores
// both buttons.
void WindowFrame::TitleButton_MouseUp(std::array<QLabel*, 4>& button)
{
    button[0]->setPixmap(button[2]->pixmap());
}

void WindowFrame::RestoreTitleButtons()
{
    if (TitleButtonsNormal)
        return;
    TitleButtonsNormal = true;
    ImgClose[0]->setPixmap(ImgClose[1]->pixmap());
    ImgMin[0]->setPixmap(ImgMin[1]->pixmap());
}

void WindowFrame::Form_MouseMove()
{
    RestoreTitleButtons();
}

void WindowFrame::LbMove_MouseMove()
{
    RestoreTitleButtons();
    // The cursor goes back from the drag's SizeAll cursor to the arrow.
    LbMove->setCursor(Qt::ArrowCursor);
}

void WindowFrame::LbMove_MouseDown(Qt::MouseButton button)
{
    // Only the left button starts a drag, and the dialogs are hidden before the system move
    // begins.
    if (button != Qt::LeftButton)
        return;
    if (actions_.HideDialogs)
        actions_.HideDialogs();
    LbMove->setCursor(Qt::SizeAllCursor);
    if (actions_.StartWindowMove)
        actions_.StartWindowMove();
}

void WindowFrame::mouseMoveEvent(QMouseEvent*)
{
    Form_MouseMove();
}

bool WindowFrame::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseMove && type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease)
        return QWidget::eventFilter(watched, event);
    auto* mouse = static_cast<QMouseEvent*>(event);

    if (watched == LbMove) {
        if (type == QEvent::MouseMove)
            LbMove_MouseMove();
        else if (type == QEvent::MouseButtonPress)
            LbMove_MouseDown(mouse->button());
        // False lets the drag label still receive its own events.
        return false;
    }

    const bool close = watched == ImgClose[0];
    if (!close && watched != ImgMin[0])
        return QWidget::eventFilter(watched, event);
    std::array<QLabel*, 4>& button = close ? ImgClose : ImgMin;
    auto* label = static_cast<QLabel*>(watched);
    if (type == QEvent::MouseMove) {
        TitleButton_MouseMove(button);
    } else if (type == QEvent::MouseButtonPress) {
        pressed_ = label;
        TitleButton_MouseDown(button);
    } else {
        TitleButton_MouseUp(button);
        // A click is a press and a release of the button over the same control.
        const bool clicked = pressed_ == label && label->rect().contains(mouse->position().toPoint());
        pressed_ = nullptr;
        if (clicked && mouse->button() == Qt::LeftButton) {
            if (close)
                ImgClose_Click();
            else
                ImgMin_Click();
        }
    }
    // The buttons' mouse events are consumed here.
    return true;
}
