#include <QApplication>

#include "mainwindow/MainForm.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    MainForm form;
    form.show();
    return app.exec();
}
