#pragma once

#include <QWidget>

// The table window: the main form of the client.
class MainForm : public QWidget {
    Q_OBJECT

public:
    explicit MainForm(QWidget* parent = nullptr);
};
