/*
 * Builds the about dialog on InfoWindow: a header of the program icon beside a column of the
 * shadowed title, version and date, then a bevel of contact lines and an icon button that closes
 * the window. The title is a local widget of two overlapping labels; its size is the face label's
 * hint plus the two-pixel offset, and its children are placed in resizeEvent, not by a layout. The
 * window is centred on the screen each time it is shown.
 */
#include "help/aboutwindow.h"

#include "widgets/artwork.h"
#include "widgets/formkit.h"
#include "widgets/picturebox.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace aos {

namespace {

// The title drawn in blue over a red copy of itself, two pixels down and right. It is sized
// from its text when laid out, not when made: measuring loads the title's font.
class ShadowedTitle final : public QWidget
{
public:
    // The shadow is made first and the face second, both as children with no layout.
    ShadowedTitle(QWidget *parent, const QString &text)
        : QWidget(parent)
        , m_shadow(form::named(new QLabel(text, this), QLatin1StringView("Label2")))
        , m_face(form::named(new QLabel(text, this), QLatin1StringView("Label1")))
    {
        const QFont titleFont = form::font(QStringLiteral("Times New Roman"), 26, form::Bold);
        m_shadow->setFont(titleFont);
        m_face->setFont(titleFont);
        form::setTextColour(m_shadow, Qt::red);
        form::setTextColour(m_face, Qt::blue);
        // Raising the face paints it over the shadow.
        m_face->raise();
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

    // Example: a face hint of 300×40 gives 302×42, room for the shadow shifted by (2, 2).
    QSize sizeHint() const override { return m_face->sizeHint() + QSize(2, 2); }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        // Each label takes its own size hint: the face at the origin, the shadow two pixels down
        // and right.
        m_face->setGeometry(QRect(QPoint(0, 0), m_face->sizeHint()));
        m_shadow->setGeometry(QRect(QPoint(2, 2), m_shadow->sizeHint()));
    }

private:
    QLabel *m_shadow;
    QLabel *m_face;
};

} // namespace

AboutWindow::AboutWindow(QWidget *owner)
    : InfoWindow(owner, QLatin1StringView("TAboutUs"), QStringLiteral("AboutUs"))
{
    form::setBackground(this, QColor(232, 255, 232));
    setCentredOnScreen(true);

    auto *header = new QHBoxLayout;
    auto *picture = form::named(new PictureBox(this), QLatin1StringView("ProgramIcon"));
    picture->setArtwork(u"application", QSize(64, 64));
    header->addWidget(picture);
    auto *titleColumn = new QVBoxLayout;
    titleColumn->addWidget(new ShadowedTitle(this, QStringLiteral("ОБУЧАЮЩАЯ СИСТЕМА")));
    auto *version = form::named(new QLabel(QStringLiteral("Version 1.0"), this), QLatin1StringView("Version"));
    version->setFont(form::font(QStringLiteral("Arial"), 16, form::Bold));
    form::setTextColour(version, Qt::red);
    titleColumn->addWidget(version);
    auto *date = form::named(new QLabel(QStringLiteral("14.10.2000"), this), QLatin1StringView("Date"));
    date->setFont(form::font(QStringLiteral("Arial"), 13));
    titleColumn->addWidget(date);
    header->addLayout(titleColumn);
    // The header goes into the content area above the bevel added next.
    content()->addLayout(header);

    // Lines given this bevel go into its own vertical layout, not the content area.
    QFrame *contacts = addBevel();
    const QColor navy(0, 0, 128);
    addLine(QStringLiteral("Владелец: химический цех ТЭЦ"), Qt::black, contacts);
    addLine(QStringLiteral("Тел.: 2-15-40"), navy, contacts);
    addLine(QStringLiteral("Факс: 2-15-41"), navy, contacts);
    addLine(QStringLiteral("E-mail: aos@aos-hc.example"), navy, contacts);
    addLine(QStringLiteral("http://aos-hc.example"), navy, contacts);

    // An icon-only button; setCloseButton names it, puts it in the bottom row and connects its
    // click to close.
    auto *ok = new QToolButton(this);
    ok->setIcon(artwork::glyph(u"ok"));
    ok->setIconSize(QSize(24, 24));
    ok->setToolTip(QStringLiteral("OK"));
    setCloseButton(ok, QLatin1StringView("OKButton"));
}

} // namespace aos
