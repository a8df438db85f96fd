#pragma once

#include <QWidget>

#include <array>
#include <cstdint>

#include "results/SurfaceDrag.h"

class ImageControl;
class QLabel;
class QListWidget;

// The result window: the result sheet of one hand, one column per seat. Top-level, without a
// title bar; dragged by its background and hidden through its two close areas.
class Score final : public QWidget {
    Q_OBJECT

public:
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 480;

    explicit Score(bool translucentWindows);

    std::array<ImageControl*, 4> Tou{};   // the seats' avatars
    std::array<QLabel*, 4> ID{};          // the seats' names
    std::array<QListWidget*, 8> State{};  // 0-3 the seat columns, 4-7 the final-score lines
    std::array<ImageControl*, 2> Image1{}; // the close areas

    // Text colours as 0x00BBGGRR numbers (red in the low byte).
    void SetStateColor(int list, int32_t color);
    int32_t StateColor(int list) const;
    void SetIdColor(int seat, int32_t color);
    int32_t IdColor(int seat) const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    SurfaceDrag drag_;

    std::array<int32_t, 8> stateColors_{};
    std::array<int32_t, 4> idColors_{};
};
