/*
 * Builds a plain widget, setting only its object name, title and size.
 */
#include "app/emptywindow.h"

namespace aos {

EmptyWindow::EmptyWindow(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TForm37"));
    setWindowTitle(QStringLiteral("Form37"));
    resize(544, 375);
}

} // namespace aos
