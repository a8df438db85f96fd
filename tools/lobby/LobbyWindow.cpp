#include "LobbyWindow.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "LobbyMessages.h"

namespace lobby {

LobbyWindow::LobbyWindow(const QString& title, std::function<void(std::uint32_t)> request, QWidget* parent)
    : QWidget(parent)
    , log_(new QPlainTextEdit(this))
{
    setWindowTitle(title);
    auto* buttons = new QHBoxLayout;
    for (const std::uint32_t message : kRequests) {
        auto* button = new QPushButton(DescribeRequest(message), this);
        // Each button holds its own request number, and a click hands that number to the callback
        // given at construction.
        connect(button, &QPushButton::clicked, this, [request, message] { request(message); });
        buttons->addWidget(button);
    }
    log_->setReadOnly(true);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(log_);
    resize(720, 260);
}

void LobbyWindow::AppendLog(const QString& line)
{
    log_->appendPlainText(line);
}

} // namespace lobby
