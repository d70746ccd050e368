#include "app/emptywindow.h"

EmptyWindow::EmptyWindow(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TForm37"));
    setWindowTitle(QStringLiteral("Form37"));
    resize(544, 375);
}
