#include "app/artwork.h"

#include <QHash>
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

// Every window has its help, close or exit button: each glyph is drawn once for all.
QIcon glyph(QStringView name)
{
    static QHash<QString, QIcon> drawn;
    const QString key = name.toString();
    auto found = drawn.constFind(key);
    if (found == drawn.cend())
        found = drawn.insert(key, QIcon(picture(name)));
    return *found;
}

} // namespace aos::artwork
