/*
 * Sets up an empty 544 by 375 window that holds no controls.
 */
#include "app/tform37.h"

TForm37::TForm37(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TForm37"));
    setWindowTitle(QStringLiteral("Form37"));
    resize(544, 375);
}
