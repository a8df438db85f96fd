#pragma once

#include <QDialog>

#include "model/PictureLoading.h"

class ImageControl;
class QLabel;
struct NetContext;
struct ResourceIdTables;

// The notice dialog: shows a message (a server notice, a player leaving, a lack of gold, a lost
// connection) and offers to return to the lobby or to stay at the table. Modeless; it deletes
// itself when a button closes it.
class frmOtherExit final : public QDialog {
    Q_OBJECT

public:
    frmOtherExit(NetContext& net, const ResourceIdTables& ids, const PictureSource& pictures, QWidget* parent = nullptr);

    QLabel* Label1;        // the message, set by the caller
    ImageControl* imgOK;   // return to the lobby
    ImageControl* imgCancel; // stay

    void imgOK_Click();
    void imgCancel_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    NetContext& net_;
};

// Opens a notice dialog with the message, on top and centred over the main window.
frmOtherExit* ShowNoticeDialog(NetContext& net, const ResourceIdTables& ids, const PictureSource& pictures,
                               const QString& message);
