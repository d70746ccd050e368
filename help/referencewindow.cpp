/*
 * Builds the reference window: two navy lines, a note inside a rounded aqua shape, a row holding
 * the remarks line, the mail address and a clickable mail picture, and the close button. Clicking
 * the picture shows contactMessage through the interaction service. The message is static, so it
 * can be read without making a window.
 */
#include "help/referencewindow.h"

#include "platform/interaction.h"
#include "widgets/formkit.h"
#include "widgets/picturebox.h"
#include "widgets/shape.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace aos {

ReferenceWindow::ReferenceWindow(QWidget *owner)
    : InfoWindow(owner, QLatin1StringView("TForm8"), QStringLiteral("                   Справка..."))
{
    form::setBackground(this, QColor(135, 139, 114));

    const QColor navy(0, 0, 128);
    addLine(QStringLiteral("Эта справка относится к программе обучения и контроля знаний"), navy);
    addLine(QStringLiteral("оперативного персонала химического цеха ТЭЦ."), navy);

    // The note sits on a rounded aqua box.
    auto *box = new Shape(Shape::RoundRectangle, QColor(0, 255, 255), this);
    box->setObjectName(QStringLiteral("Shape1"));
    // The shape is not made by addBevel, so it gets its own margined layout, and its lines go in
    // through addLine's layout overload.
    auto *boxLines = new QVBoxLayout(box);
    boxLines->setContentsMargins(16, 10, 16, 10);
    const QColor maroon(128, 0, 0);
    addLine(QStringLiteral("Нажимать можно и Нужно всюду"), maroon, boxLines);
    addLine(QStringLiteral("а в остальном - это стандартные окна и"), Qt::black, boxLines);
    addLine(QStringLiteral("возможности Windows..."), Qt::black, boxLines);
    content()->addWidget(box);

    auto *remarks = new QHBoxLayout;
    // The remarks row is horizontal, so these labels sit side by side, and the stretch after them
    // pushes the picture to the right.
    addLine(QStringLiteral("Пишите замечания по адресу"), Qt::black, remarks);
    addLine(QStringLiteral("aos@aos-hc.example"), QColor(255, 255, 0), remarks);
    remarks->addStretch(1);
    contactPicture = form::named(new PictureBox(this), QLatin1StringView("Image1"));
    contactPicture->setArtwork(u"mail", QSize(32, 24));
    contactPicture->setToolTip(QStringLiteral("Связаться с разработчиками"));
    contactPicture->setCursor(Qt::PointingHandCursor);
    remarks->addWidget(contactPicture);
    content()->addLayout(remarks);
    // The slot is wrapped in reporting(), as the close button's is.
    connect(contactPicture, &PictureBox::clicked, this, reporting(this, &ReferenceWindow::showContactMessage));

    setCloseButton(textButton(QStringLiteral("ЗАКРЫТЬ"), u"close"), QLatin1StringView("BitBtn1"));
}

QString ReferenceWindow::contactMessage()
{
    return QStringLiteral("Замечания и предложения по программе направляйте в лабораторию АСУ ТП:\n"
                          "aos@aos-hc.example, тел. 2-15-40.");
}

void ReferenceWindow::showContactMessage()
{
    // The message goes through interaction() rather than a message box made here.
    interaction().showMessage(contactMessage());
}

} // namespace aos
