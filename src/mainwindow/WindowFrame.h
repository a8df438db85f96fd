#pragma once

#include <QLabel>
#include <QPixmap>
#include <QRect>
#include <QWidget>

#include <array>
#include <functional>
#include <vector>

// The main window's own frame and title bar. The window has no system border: on a large screen
// it shows a frame painted from one 46x220 skin picture, and a title strip with the icon, the
// title text, the minimise and close buttons and a label by which the window is dragged.
//
// The frame is a widget that covers the whole main window behind the table area `Pic1`; what
// `Pic1` leaves uncovered is "the window surface". The title-bar controls are its children, so a
// `Pic1` that reaches the window's top hides them as well.

// One piece of the skin: a source rectangle of the skin picture stretched onto a destination
// rectangle of the window, both in pixels.
struct SkinPiece {
    QRect source;
    QRect destination;
};

// The eight pieces for a window of the given size: four corners, the top and bottom edges
// stretched from the skin's middle column, the side edges from its side columns.
std::vector<SkinPiece> SkinFramePieces(QSize window);

// The pictures of the frame: the skin and the normal, hover and pressed pictures of the buttons.
struct FramePictures {
    QPixmap skin;
    std::array<QPixmap, 3> close; // normal, hover, pressed
    std::array<QPixmap, 3> minimise;
};

class WindowFrame : public QWidget {
    Q_OBJECT

public:
    // The frame's calls out of the title bar.
    struct Actions {
        std::function<void(int button)> AnNiu_Click;  // the toolbar action (8 exit, 4 minimise)
        std::function<void()> HideDialogs;            // hides the table's dialog windows
        std::function<void()> StartWindowMove;        // lets the system move the window with the pointer
    };

    WindowFrame(QWidget* mainWindow, FramePictures pictures, Actions actions);

    // Paints the skin around the window's current size and places the title-bar controls.
    void DrawSkinFrame();

    // True while both title buttons show their normal pictures.
    bool TitleButtonsNormal = true;

    QLabel* ImgIcon;
    QLabel* lcaption;
    QLabel* LbMove;
    std::array<QLabel*, 4> ImgClose{}; // element 0 the button; 1-3 hold its normal, hover, pressed pictures
    std::array<QLabel*, 4> ImgMin{};

    // Handlers, public so that tests and the event filter call the same code.
    void ImgClose_Click();
    void ImgMin_Click();
    void TitleButton_MouseMove(std::array<QLabel*, 4>& button);
    void TitleButton_MouseDown(std::array<QLabel*, 4>& button);
    void TitleButton_MouseUp(std::array<QLabel*, 4>& button);
    void LbMove_MouseDown(Qt::MouseButton button);
    void LbMove_MouseMove();
    void Form_MouseMove();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void MakeButton(std::array<QLabel*, 4>& button, const std::array<QPixmap, 3>& pictures,
                    const QString& toolTip);
    void RestoreTitleButtons();

    QWidget* mainWindow_;
    FramePictures pictures_;
    Actions actions_;
    bool painted_ = false;
    QSize paintedSize_;
    QLabel* pressed_ = nullptr;
};
