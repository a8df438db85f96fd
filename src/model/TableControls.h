#pragma once

#include <array>

#include "model/PictureLoading.h"
#include "model/TableState.h"

class ImageControl;
class QLabel;
class QLineEdit;
class QListWidget;
class QWidget;

// The controls of the table area Pic1, by the names the rest of the client uses. The window
// layout (BuildTableWindowLayout) creates element 0 of each control array and every single
// control but the chat box (BuildChatBox); InitTableLayout and InitTableControls create the other
// elements once at start-up (null until then). All are children of Pic1 and live as long as it does.
struct TableControls {
    QLabel* Pic1 = nullptr;        // the 1024x768 table area; its picture is the table background
    PictureSource pictures;        // the run-time pictures of the client's own

    // Wild-tile panel.
    ImageControl* Dovra = nullptr;
    QLabel* Label3 = nullptr;
    ImageControl* DV_Image = nullptr;

    // Seats: avatars, name, gold and level labels, ready marks.
    std::array<ImageControl*, kSeatCount> Tou{};
    std::array<QLabel*, kSeatCount> Nid{};
    std::array<QLabel*, kSeatCount> Cash{};
    std::array<QLabel*, kSeatCount> Level{};
    std::array<ImageControl*, kSeatCount> OK{};

    // Toolbar, cover-tile buttons, prop warehouse.
    std::array<ImageControl*, kToolbarButtonCount> AnNiu{};
    std::array<ImageControl*, 2> imgKoupai{};
    ImageControl* Bank = nullptr;

    // Location strip.
    QLabel* Location = nullptr;
    ImageControl* imgword1 = nullptr;
    ImageControl* imgword2 = nullptr;
    ImageControl* imgLocation = nullptr;

    // Tiles, dice, compass, turn clock, claim buttons and choosers.
    std::array<ImageControl*, kTileImageCount> MJ_Image{};
    std::array<ImageControl*, 16> SZ_Image{};  // the dice pictures; never shown
    std::array<ImageControl*, 2> Sai_Image{};  // the two dice on the table
    ImageControl* ZhiNan = nullptr;
    ImageControl* Time_Img = nullptr;
    QLabel* Number = nullptr;
    std::array<ImageControl*, 5> Operation{};  // 0 chi, 1 peng, 2 kong, 3 hu, 4 pass
    std::array<ImageControl*, 6> Chi{};
    std::array<ImageControl*, 5> Gang{};

    // Dealer marks, bubbles and the claim word.
    ImageControl* Host = nullptr;
    QLabel* Zhuang = nullptr;
    std::array<ImageControl*, 3> Speak{};
    std::array<ImageControl*, 3> tsSpeak{}; // the follow-the-dealer bubbles of relative seats 1-3
    ImageControl* Words = nullptr;

    // Ticker, chat and advert.
    std::array<QListWidget*, 2> Sysmsg{};
    QLabel* Lbchat = nullptr;
    QLineEdit* Chat = nullptr;
    ImageControl* Bird = nullptr;
    QWidget* WebBrowser1 = nullptr;

    // Multiplier displays.
    ImageControl* imgBeishu = nullptr;
    QLabel* lblDifen = nullptr;
    ImageControl* Imgwealth = nullptr;
    QLabel* lbwealth = nullptr;
    std::array<ImageControl*, 2> imgsezi{};
    std::array<QLabel*, 3> lbfont{};
};

// The window layout of the table area: creates Pic1 inside `form` at (0, 0), 1024x768, and in it
// element 0 of each control array and every single control but the chat box with its layout
// properties (sizes, fonts, colours, stretching, pointer, tool tips), hidden where the layout
// hides them.
// The pictures are not part of it: LoadTableWindowPictures gives the controls the pictures the
// layout shows them with, a step of its own so that the start-up can make them after its connect
// request.
void BuildTableWindowLayout(QWidget& form, TableControls& controls, PictureSource pictures);
void LoadTableWindowPictures(TableControls& controls);
// The chat box, between the chat label and the advert frame. A step of its own for the same
// reason: its first text layout makes the system's font configuration load, which nothing before
// the connect request needs.
void BuildChatBox(TableControls& controls);
