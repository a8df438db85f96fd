#include "results/Information.h"

#include <QLabel>

#include "results/ResultWindowParts.h"

namespace {

const std::array<QString, 9> kCaptions{
    QStringLiteral("玩家昵称"), QStringLiteral("性    别"), QStringLiteral("所 在 地"),
    QStringLiteral("积    分"), QStringLiteral("信 用 度"), QStringLiteral("登录次数"),
    QStringLiteral("掉线次数"), QStringLiteral("胜场次数"), QStringLiteral("败场次数"),
};

} // namespace

Information::Information(bool translucentWindows)
{
    SetUpResultWindow(*this, kWidth, kHeight, QStringLiteral("player-card"), translucentWindows);
    // The card follows the pointer over the table; it never takes the focus from the chat box.
    setAttribute(Qt::WA_ShowWithoutActivating);
    for (int row = 0; row < 9; ++row) {
        const int y = 40 + 32 * row;
        Captions[row] = AddCaption(*this, kCaptions[row], QPoint(22, y), kBlack, 14.25);
        Inf[row] = AddCaption(*this, QString(), QPoint(128, y), kBlack, 12);
    }
}
