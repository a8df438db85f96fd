#pragma once

#include <QWidget>

#include "model/PictureLoading.h"
#include "model/TableControls.h"

// The table window: the main form of the client. Its table area `Pic1` and the controls in it
// are built by the window layout in the constructor; the start-up then places them for the
// screen's scale (InitTableLayout, InitTableControls).
class MainForm : public QWidget {
    Q_OBJECT

public:
    explicit MainForm(QWidget* parent = nullptr);
    // With the run-time pictures taken from `pictures` instead of the compiled-in resources.
    MainForm(PictureSource pictures, QWidget* parent);

    // Gives `Pic1` the table background of the scale: the 1024x768 table, or on a small screen
    // the 800x600 one at the top-left corner.
    void ShowTableBackground(bool smallTable);

    TableControls table;
};
