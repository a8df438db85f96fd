#pragma once

#include <QString>

// Modal message boxes with an OK button and a title. Tests observe them through a recording
// double instead of clicking.
class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    virtual void Show(const QString& text, const QString& title) = 0;
};

class QtMessageBoxes final : public MessageBoxes {
public:
    void Show(const QString& text, const QString& title) override;
};

// Message boxes of a program run by a test that cannot click: each box is appended to a file as
// one UTF-8 line "title<TAB>text" and counts as answered with OK after `openMilliseconds`, during
// which window events run as in a modal box that the player is reading (0: answered at once).
class LoggedMessageBoxes final : public MessageBoxes {
public:
    LoggedMessageBoxes(QString path, int openMilliseconds);
    void Show(const QString& text, const QString& title) override;

private:
    QString path_;
    int openMilliseconds_;
};

// The environment variable that makes the program log its message boxes to the file it names.
inline constexpr const char* kMessageBoxLogVariable = "VELMO_MESSAGE_BOX_LOG";
// The environment variable that keeps each logged message box open for this many milliseconds.
inline constexpr const char* kMessageBoxOpenVariable = "VELMO_MESSAGE_BOX_OPEN_MS";
