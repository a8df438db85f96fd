#include "mainwindow/MainForm.h"

#include <QLabel>

#include <utility>

#include "platform/ResourcePictures.h"

MainForm::MainForm(QWidget* parent)
    : MainForm(PictureSource(ResourcePicture), parent)
{
}

MainForm::MainForm(PictureSource pictures, QWidget* parent)
    : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Velmo麻将"));
    resize(1024, 768);
    BuildTableWindowLayout(*this, table, std::move(pictures));
    ShowTableBackground(false);
}

void MainForm::ShowTableBackground(bool smallTable)
{
    // Until a background picture exists the table area keeps its plain felt colour.
    const QPixmap background = LayoutPicture(smallTable ? QStringLiteral("table-800") : QStringLiteral("table-1024"));
    if (!background.isNull())
        table.Pic1->setPixmap(background);
}
