/*
 * Builds the training rule set window as one vertical stack: a thin dark red strip, the "ОБУЧЕНИЕ"
 * caption, two clickable bands each with a picture at its left, a close panel with a picture and a
 * status bar. A band and its picture are connected to the same slot, so a click on either does the
 * same thing. Panel1 opens the ptb.txt question list under the safety-rules title, Panel2 opens
 * TForm12 modally and Panel4 closes the window.
 */
#include "training/tform7.h"

#include "app/artwork.h"
#include "app/formkit.h"
#include "app/modal.h"
#include "app/picturebox.h"
#include "app/statuspanels.h"
#include "training/questionlist.h"
#include "training/tform12.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using aos::form::named;

namespace {

// Fixed-size clickable picture whose artwork is requested at exactly that size, shown with a
// pointing hand cursor.
aos::PictureBox *picture(QWidget *parent, QLatin1StringView name, QStringView artwork, QSize size)
{
    auto *box = named(new aos::PictureBox(parent), name);
    box->setFixedSize(size);
    box->setPixmap(aos::artwork::picture(artwork, size));
    box->setCursor(Qt::PointingHandCursor);
    return box;
}

} // namespace

TForm7::TForm7(QWidget *owner)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("TForm7"));
    setWindowTitle(QStringLiteral("2000"));
    aos::form::setDesignedSize(this, 774, 461);
    aos::form::setBackground(this, QColor(0, 64, 0));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    Panel6 = aos::form::panel(this, QLatin1StringView("Panel6"));
    aos::form::setBackground(Panel6, QColor(128, 0, 0));
    Panel6->setFixedHeight(19);
    layout->addWidget(Panel6);

    Panel3 = aos::form::captionPanel(this, QLatin1StringView("Panel3"));
    auto *titleLayout = new QHBoxLayout(Panel3);
    Label2 = named(new QLabel(QStringLiteral("ОБУЧЕНИЕ"), Panel3), QLatin1StringView("Label2"));
    Label2->setFont(aos::form::font(QStringLiteral("Arial"), 24, aos::form::Bold | aos::form::Italic));
    aos::form::setTextColour(Label2, QColor(255, 255, 0));
    titleLayout->addWidget(Label2, 0, Qt::AlignCenter);
    Panel3->setFixedHeight(45);
    layout->addWidget(Panel3);

    Panel2 = band(QLatin1StringView("Panel2"), QStringLiteral("         Правила технической эксплуатации"),
                  QColor(166, 202, 240));
    Image2 = picture(Panel2, QLatin1StringView("Image2"), u"plant", QSize(81, 71));
    Panel1 = band(QLatin1StringView("Panel1"), QStringLiteral("Правила техники безопасности"), QColor(255, 200, 140));
    Image1 = picture(Panel1, QLatin1StringView("Image1"), u"help", QSize(77, 67));
    // Each band gets its own layout with its own picture. The 24-pixel left margin and the
    // trailing stretch keep the picture at the left while the caption text stays centred.
    for (aos::PictureBox *panel : {Panel2, Panel1}) {
        auto *bandLayout = new QHBoxLayout(panel);
        bandLayout->setContentsMargins(24, 0, 0, 0);
        bandLayout->addWidget(panel == Panel2 ? Image2 : Image1);
        bandLayout->addStretch(1);
        layout->addWidget(panel);
    }

    Panel4 = named(new aos::PictureBox(this), QLatin1StringView("Panel4"));
    Panel4->setFrameStyle(QFrame::Panel | QFrame::Raised);
    auto *closeLayout = new QHBoxLayout(Panel4);
    Image3 = picture(Panel4, QLatin1StringView("Image3"), u"scheme", QSize(300, 80));
    Image3->setToolTip(QStringLiteral("Выход"));
    closeLayout->addWidget(Image3, 0, Qt::AlignCenter);
    // Stretch factor 1 gives the close panel all the vertical space that the fixed-height strips
    // leave.
    layout->addWidget(Panel4, 1);

    StatusBar1 = named(new aos::StatusPanels(this), QLatin1StringView("StatusBar1"));
    aos::form::setBackground(StatusBar1, aos::form::dialogColour());
    StatusBar1->addPanel(150, Qt::AlignLeft, QStringLiteral("Лаборатория АСУ ТП"));
    StatusBar1->addPanel(50);
    layout->addWidget(StatusBar1);

    connect(Panel1, &aos::PictureBox::clicked, this, &TForm7::Panel1Click);
    connect(Image1, &aos::PictureBox::clicked, this, &TForm7::Panel1Click);
    connect(Panel2, &aos::PictureBox::clicked, this, &TForm7::Panel2Click);
    connect(Image2, &aos::PictureBox::clicked, this, &TForm7::Panel2Click);
    connect(Panel4, &aos::PictureBox::clicked, this, &TForm7::Panel4Click);
    connect(Image3, &aos::PictureBox::clicked, this, &TForm7::Panel4Click);
}

// Fixed 112-pixel band with centred caption text and a raised frame; the caller adds its picture.
aos::PictureBox *TForm7::band(QLatin1StringView name, const QString &caption, const QColor &colour)
{
    auto *panel = named(new aos::PictureBox(this), name);
    panel->setText(caption);
    panel->setAlignment(Qt::AlignCenter);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setFixedHeight(112);
    panel->setFont(aos::form::font(QStringLiteral("Arial"), 24, aos::form::Bold));
    aos::form::setBackground(panel, colour);
    aos::form::setTextColour(panel, QColor(0, 0, 128));
    panel->setCursor(Qt::PointingHandCursor);
    return panel;
}

void TForm7::Panel1Click()
{
    aos::training::showQuestionList(this, QStringLiteral("ptb.txt"), aos::training::safetyRulesTitle());
}

void TForm7::Panel2Click()
{
    // categories is local and is destroyed when this method returns after aos::showModal.
    TForm12 categories(this);
    aos::showModal(&categories);
}

void TForm7::Panel4Click()
{
    close();
}
