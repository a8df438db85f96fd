#pragma once

#include <QWidget>

#include <array>

class QLabel;

// The player card: nine row captions and the hovered player's values beside them.
class Information final : public QWidget {
    Q_OBJECT

public:
    static constexpr int kWidth = 220;
    static constexpr int kHeight = 330;

    explicit Information(bool translucentWindows);

    std::array<QLabel*, 9> Captions{}; // Label1 .. Label9
    std::array<QLabel*, 9> Inf{};      // the values
};
