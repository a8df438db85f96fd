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
