#include "help/aboutwindow.h"

#include "app/artwork.h"
#include "app/formkit.h"
#include "app/picturebox.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The title drawn in blue over a red copy of itself, two pixels down and right.
QWidget *shadowedTitle(QWidget *parent, const QString &text)
{
    const QFont titleFont = aos::form::font(QStringLiteral("Times New Roman"), 26, aos::form::Bold);
    auto *title = new QWidget(parent);
    auto *shadow = aos::form::named(new QLabel(text, title), QLatin1StringView("Label2"));
    auto *face = aos::form::named(new QLabel(text, title), QLatin1StringView("Label1"));
    for (QLabel *label : {shadow, face}) {
        label->setFont(titleFont);
        label->adjustSize();
    }
    aos::form::setTextColour(shadow, Qt::red);
    aos::form::setTextColour(face, Qt::blue);
    shadow->move(2, 2);
    face->move(0, 0);
    face->raise();
    title->setFixedSize(face->width() + 2, face->height() + 2);
    return title;
}

} // namespace

AboutWindow::AboutWindow(QWidget *owner)
    : InfoWindow(owner, QLatin1StringView("TAboutUs"), QStringLiteral("AboutUs"))
{
    aos::form::setBackground(this, QColor(232, 255, 232));
    setCentredOnScreen(true);

    auto *header = new QHBoxLayout;
    auto *picture = aos::form::named(new aos::PictureBox(this), QLatin1StringView("ProgramIcon"));
    picture->setPixmap(aos::artwork::picture(u"application"));
    header->addWidget(picture);
    auto *titleColumn = new QVBoxLayout;
    titleColumn->addWidget(shadowedTitle(this, QStringLiteral("ОБУЧАЮЩАЯ СИСТЕМА")));
    auto *version = aos::form::named(new QLabel(QStringLiteral("Version 1.0"), this), QLatin1StringView("Version"));
    version->setFont(aos::form::font(QStringLiteral("Arial"), 16, aos::form::Bold));
    aos::form::setTextColour(version, Qt::red);
    titleColumn->addWidget(version);
    auto *date = aos::form::named(new QLabel(QStringLiteral("14.10.2000"), this), QLatin1StringView("Date"));
    date->setFont(aos::form::font(QStringLiteral("Arial"), 13));
    titleColumn->addWidget(date);
    header->addLayout(titleColumn);
    content()->addLayout(header);

    QFrame *contacts = addBevel();
    const QColor navy(0, 0, 128);
    addLine(QStringLiteral("Владелец: химический цех ТЭЦ"), Qt::black, contacts);
    addLine(QStringLiteral("Тел.: 2-15-40"), navy, contacts);
    addLine(QStringLiteral("Факс: 2-15-41"), navy, contacts);
    addLine(QStringLiteral("E-mail: aos@aos-hc.example"), navy, contacts);
    addLine(QStringLiteral("http://aos-hc.example"), navy, contacts);

    auto *ok = new QToolButton(this);
    ok->setIcon(aos::artwork::glyph(u"ok"));
    ok->setIconSize(QSize(24, 24));
    ok->setToolTip(QStringLiteral("OK"));
    setCloseButton(ok, QLatin1StringView("OKButton"));
}
