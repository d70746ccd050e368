/*
 * Saves a widget's picture as a PNG in the folder named by AOS_SCREENSHOTS, making the folder
 * first if needed; it does nothing when the variable is empty or unset.
 */
#include "support/screenshots.h"

#include <QDir>
#include <QPixmap>
#include <QWidget>

namespace aos::test {

void saveScreenshot(QWidget *widget, const QString &name)
{
    const QString folder = qEnvironmentVariable("AOS_SCREENSHOTS");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    widget->grab().save(QDir(folder).filePath(name + u".png"));
}

} // namespace aos::test
