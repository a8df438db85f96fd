#pragma once

#include <QWidget>

#include <array>
#include <cstdint>

class QLabel;
class QListWidget;

// The chat history window `Talk` ("聊天"): the list `Text1` of chat lines, notes and system
// messages of the table, newest last, and the close strip `Label1`. Alt then C in the list
// (nothing between them, in either order) hides the window; the two marks are shared with the
// table area's Alt-then-C, which shows it.
class TalkForm final : public QWidget {
    Q_OBJECT

public:
    // First placed at 0.3 of the main window's width across and 0.66 of its height down the
    // screen; hidden.
    TalkForm(std::array<int16_t, 2>& altCKeys, QSize mainWindow, bool translucentWindows, QWidget* parent);

    // Adds the text wrapped at `width` display columns, then scrolls to the last line.
    void AddText(const QString& text, int width);
    // Shows the last line at the top of the list.
    void ScrollToEnd();

    void Label1_Click();
    void Text1_KeyDown(int keyCode);

    QListWidget* Text1 = nullptr;
    QLabel* Label1 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::array<int16_t, 2>& AltCKeys;
};
