#include "widgets/artwork.h"

#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QSvgRenderer>

namespace aos::artwork {
namespace {

// A glyph drawn when first painted, not when its button is made: most buttons sit in
// windows made hidden at start-up, and some glyphs are whole pictures with text in them.
class LazyGlyphEngine final : public QIconEngine
{
public:
    explicit LazyGlyphEngine(QString name)
        : m_name(std::move(name))
    {
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        drawn().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return drawn().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return drawn().pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return drawn().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return drawn().availableSizes(mode, state);
    }
    bool isNull() override { return false; }
    QString key() const override { return QStringLiteral("aos-glyph"); }
    QIconEngine *clone() const override { return new LazyGlyphEngine(*this); }

private:
    const QIcon &drawn()
    {
        if (m_drawn.isNull())
            m_drawn = QIcon(picture(m_name));
        return m_drawn;
    }

    QString m_name;
    QIcon m_drawn;
};

} // namespace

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

// Every window has its help, close or exit button: each glyph is drawn once for all, the
// icons sharing one engine.
QIcon glyph(QStringView name)
{
    static QHash<QString, QIcon> glyphs;
    const QString key = name.toString();
    auto found = glyphs.constFind(key);
    if (found == glyphs.cend())
        found = glyphs.insert(key, QIcon(new LazyGlyphEngine(key)));
    return *found;
}

} // namespace aos::artwork
