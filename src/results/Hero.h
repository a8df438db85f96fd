#pragma once

#include <QWidget>

#include <array>
#include <functional>

#include "results/SurfaceDrag.h"

class ImageControl;
class QLabel;
class QListWidget;

// The history board: one row per hand played at the table with each seat's gain, and each seat's
// running total. Rows of Num and of every Grade list stay linked: row k is hand k + 1. A
// double-click on a row asks for that hand to be reopened.
class Hero final : public QWidget {
    Q_OBJECT

public:
    static constexpr int kWidth = 655;
    static constexpr int kHeight = 454;

    explicit Hero(bool translucentWindows);

    QLabel* Label1 = nullptr;
    std::array<ImageControl*, 4> Tou{};
    std::array<QLabel*, 4> ID{};
    QListWidget* Num = nullptr;
    std::array<QListWidget*, 4> Grade{};
    QLabel* Label2 = nullptr;
    std::array<QLabel*, 4> sumScore{};
    std::array<ImageControl*, 2> Image1{};

    // Called with the hand number (row + 1; 0 when no row is selected) of a double-clicked row.
    std::function<void(int handNo)> reopenHand;

    void Num_MouseDown();
    void Grade_MouseDown(int index);
    void Num_DblClick();
    void Grade_DblClick(int index);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    SurfaceDrag drag_;
};
