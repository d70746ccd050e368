#include "app/artwork.h"

#include <QPainter>
#include <QSvgRenderer>

namespace aos::artwork {

QPixmap picture(QStringView name, QSize size)
{
    QSvgRenderer renderer(QStringLiteral(":/artwork/%1.svg").arg(name));
    Q_ASSERT_X(renderer.isValid(), "artwork::picture", "no such picture");
    if (size.isEmpty())
        size = renderer.defaultSize();
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    renderer.render(&painter);
    return pixmap;
}

QIcon glyph(QStringView name)
{
    return QIcon(picture(name));
}

} // namespace aos::artwork
