#pragma once

#include <QDialog>

#include "model/PictureLoading.h"

class ImageControl;
class QLabel;
struct NetContext;
struct ResourceIdTables;

// The exit dialog: asks whether the player really leaves, warns while a hand is in progress, and
// on confirmation leaves and closes the table and returns to the lobby. Modeless; it deletes
// itself when a button closes it.
class frmExit final : public QDialog {
    Q_OBJECT

public:
    frmExit(NetContext& net, const ResourceIdTables& ids, const PictureSource& pictures, QWidget* parent = nullptr);

    ImageControl* Background; // the 320 x 180 layout picture
    QLabel* Label1;
    QLabel* Label2;        // the warning, shown during a hand and never to a spectator
    ImageControl* pbCloseMe;
    ImageControl* pbCancel;

    void pbCloseMe_Click();
    void pbCancel_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    NetContext& net_;
};
