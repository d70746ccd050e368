/*
 * Builds the rule set window as one vertical stack: a red strip, the yellow title, two coloured
 * bands each holding its picture, a raised close panel and the status panels. A band and its
 * picture, and the close panel and its picture, are connected to the same handler, so a click on
 * either does the same thing. Each handler is wrapped in reporting(). The safety rules open their
 * question list directly, while the operating rules open the staff category window modally on top
 * of this one.
 */
#include "training/trainingrulesetwindow.h"

#include "platform/interaction.h"
#include "training/questionlist.h"
#include "training/trainingcategorywindow.h"
#include "widgets/artwork.h"
#include "widgets/formkit.h"
#include "widgets/modal.h"
#include "widgets/picturebox.h"
#include "widgets/statuspanels.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace aos {

using form::named;

namespace {

// The rule set pictures are clicked like buttons.
PictureBox *picture(QWidget *parent, QLatin1StringView name, QStringView artwork, QSize size)
{
    // The pointing-hand cursor is what marks a still picture as clickable; the click itself comes
    // from PictureBox::clicked, connected in the constructor.
    auto *box = PictureBox::forArtwork(parent, name, artwork, size);
    box->setCursor(Qt::PointingHandCursor);
    return box;
}

} // namespace

TrainingRuleSetWindow::TrainingRuleSetWindow(QWidget *owner)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("TForm7"));
    setWindowTitle(QStringLiteral("2000 — Обучение"));
    form::setDesignedSize(this, 774, 461);
    form::setBackground(this, QColor(0, 64, 0));

    // Zero margins and spacing make the panels touch edge to edge. The strip (19) and title (45)
    // have fixed heights and each band is 112 high from band(), so the close panel, added with
    // stretch 1, takes whatever height is left.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    topStripFrame = form::panel(this, QLatin1StringView("Panel6"));
    form::setBackground(topStripFrame, QColor(128, 0, 0));
    topStripFrame->setFixedHeight(19);
    layout->addWidget(topStripFrame);

    titleFrame = form::captionPanel(this, QLatin1StringView("Panel3"));
    auto *titleLayout = new QHBoxLayout(titleFrame);
    titleLabel = named(new QLabel(QStringLiteral("ОБУЧЕНИЕ"), titleFrame), QLatin1StringView("Label2"));
    titleLabel->setFont(form::font(QStringLiteral("Arial"), 24, form::Bold | form::Italic));
    form::setTextColour(titleLabel, QColor(255, 255, 0));
    titleLayout->addWidget(titleLabel, 0, Qt::AlignCenter);
    titleFrame->setFixedHeight(45);
    layout->addWidget(titleFrame);

    // The leading blanks in this caption widen the centred text, shifting its visible words to the
    // right.
    operatingRulesBand = band(QLatin1StringView("Panel2"), QStringLiteral("         Правила технической эксплуатации"),
                              QColor(166, 202, 240));
    operatingRulesPicture = picture(operatingRulesBand, QLatin1StringView("Image2"), u"plant", QSize(81, 71));
    safetyRulesBand = band(QLatin1StringView("Panel1"), QStringLiteral("Правила техники безопасности"),
                           QColor(255, 200, 140));
    safetyRulesPicture = picture(safetyRulesBand, QLatin1StringView("Image1"), u"help", QSize(77, 67));
    // Both bands get the same layout: a 24-pixel left margin, the band's own picture, then a
    // stretch that keeps the picture at the left. The conditional picks the picture belonging to
    // the band.
    for (PictureBox *panel : {operatingRulesBand, safetyRulesBand}) {
        auto *bandLayout = new QHBoxLayout(panel);
        bandLayout->setContentsMargins(24, 0, 0, 0);
        bandLayout->addWidget(panel == operatingRulesBand ? operatingRulesPicture : safetyRulesPicture);
        bandLayout->addStretch(1);
        layout->addWidget(panel);
    }

    // The close panel is a PictureBox rather than a plain frame, so that it, like its picture,
    // emits clicked.
    closePanel = named(new PictureBox(this), QLatin1StringView("Panel4"));
    closePanel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    auto *closeLayout = new QHBoxLayout(closePanel);
    closePicture = picture(closePanel, QLatin1StringView("Image3"), u"scheme", QSize(300, 80));
    closePicture->setToolTip(QStringLiteral("Выход"));
    closeLayout->addWidget(closePicture, 0, Qt::AlignCenter);
    layout->addWidget(closePanel, 1);

    statusPanels = named(new StatusPanels(this), QLatin1StringView("StatusBar1"));
    form::setBackground(statusPanels, form::dialogColour());
    statusPanels->addPanel(150, Qt::AlignLeft, QStringLiteral("Лаборатория АСУ ТП"));
    statusPanels->addPanel(50);
    layout->addWidget(statusPanels);

    // Both the band and the picture inside it are connected, so a click anywhere on the band opens
    // its rules.
    connect(safetyRulesBand, &PictureBox::clicked, this, reporting(this, &TrainingRuleSetWindow::openSafetyRules));
    connect(safetyRulesPicture, &PictureBox::clicked, this, reporting(this, &TrainingRuleSetWindow::openSafetyRules));
    connect(operatingRulesBand, &PictureBox::clicked, this,
            reporting(this, &TrainingRuleSetWindow::openOperatingRules));
    connect(operatingRulesPicture, &PictureBox::clicked, this,
            reporting(this, &TrainingRuleSetWindow::openOperatingRules));
    connect(closePanel, &PictureBox::clicked, this, reporting(this, &TrainingRuleSetWindow::closeWindow));
    connect(closePicture, &PictureBox::clicked, this, reporting(this, &TrainingRuleSetWindow::closeWindow));
}

// Makes a raised band 112 pixels high with its caption centred in bold 24-point Arial, navy on the
// given colour. The caller adds the picture and the band's layout afterwards.
PictureBox *TrainingRuleSetWindow::band(QLatin1StringView name, const QString &caption, const QColor &colour)
{
    auto *panel = named(new PictureBox(this), name);
    panel->setText(caption);
    panel->setAlignment(Qt::AlignCenter);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setFixedHeight(112);
    panel->setFont(form::font(QStringLiteral("Arial"), 24, form::Bold));
    form::setBackground(panel, colour);
    form::setTextColour(panel, QColor(0, 0, 128));
    panel->setCursor(Qt::PointingHandCursor);
    return panel;
}

void TrainingRuleSetWindow::openSafetyRules()
{
    // The safety rules need no further choice, so the question list is opened straight from the
    // "ptb.txt" bank.
    training::showQuestionList(this, QStringLiteral("ptb.txt"), training::safetyRulesTitle());
}

void TrainingRuleSetWindow::openOperatingRules()
{
    // The category window is a local and is destroyed when this method returns, so it stays usable
    // only while showModal() keeps this call going.
    TrainingCategoryWindow categories(this);
    showModal(&categories);
}

void TrainingRuleSetWindow::closeWindow()
{
    close();
}

} // namespace aos
