#include "mainwindow/MainForm.h"

MainForm::MainForm(QWidget* parent)
    : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Velmo麻将"));
    resize(1024, 768);
}
