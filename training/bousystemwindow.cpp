/*
 * Builds the fixed-size BOU system dialog: a title and three large buttons placed at absolute
 * positions, plus a tool button that closes the dialog. Two buttons open the training question
 * list of a bank file, and the third shows the exercise list window non-modally. Each widget gets
 * an object name through form::named. Every click runs its handler through reporting().
 */
#include "training/bousystemwindow.h"

#include "platform/interaction.h"
#include "training/questionlist.h"
#include "widgets/artwork.h"
#include "widgets/formkit.h"
#include "widgets/windowregistry.h"

#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace aos {

using form::named;

namespace {

// Makes one menu button in the shared style: a 32×32 glyph icon, bold 16-point Arial and the given
// text colour. Each sits at x 114 and is 297 by 59; only its top changes.
QPushButton *button(QWidget *parent, QLatin1StringView name, const QString &caption, QStringView glyph,
                    const QColor &colour, int top)
{
    auto *result = named(new QPushButton(artwork::glyph(glyph), caption, parent), name);
    result->setFont(form::font(QStringLiteral("Arial"), 16, form::Bold));
    form::setTextColour(result, colour);
    result->setIconSize(QSize(32, 32));
    result->setGeometry(114, top, 297, 59);
    // Not auto-default, so focusing the button does not make it the default that Enter presses.
    result->setAutoDefault(false);
    return result;
}

} // namespace

BouSystemWindow::BouSystemWindow(QWidget *owner)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("TForm24"));
    setWindowTitle(QStringLiteral("2000 — Система БОУ"));
    // The fixed size fits the absolute geometries below: the title spans the full 526 width, and
    // the close button ends at 516, 320.
    setFixedSize(526, 330);

    titleLabel = named(new QLabel(QStringLiteral("Система БОУ"), this), QLatin1StringView("Label1"));
    titleLabel->setFont(form::font(QStringLiteral("Arial"), 24, form::Bold | form::Italic));
    form::setTextColour(titleLabel, QColor(0, 0, 255));
    titleLabel->setAlignment(Qt::AlignCenter);
    titleLabel->setGeometry(0, 12, 526, 36);

    const QColor navy(0, 0, 128);
    // The tops are 60, 135 and 210, 75 apart; with a height of 59 that leaves 16-pixel gaps.
    bouQuestionsButton = button(this, QLatin1StringView("BitBtn1"), QStringLiteral("                  Вопросы ПТЭ БОУ"),
                                u"plant", navy, 60);
    aouQuestionsButton = button(this, QLatin1StringView("BitBtn3"),
                                QStringLiteral("                     Вопросы ПТЭ АОУ"), u"plant", navy, 135);
    schemaExercisesButton = button(this, QLatin1StringView("BitBtn2"), QStringLiteral("   Упражнения на схемах"),
                                   u"scheme", QColor(128, 0, 0), 210);

    closeButton = named(new QToolButton(this), QLatin1StringView("SpeedButton1"));
    closeButton->setIcon(artwork::glyph(u"exit"));
    closeButton->setIconSize(QSize(32, 32));
    closeButton->setGeometry(455, 271, 61, 49);

    connect(bouQuestionsButton, &QPushButton::clicked, this, reporting(this, &BouSystemWindow::showBouQuestions));
    connect(aouQuestionsButton, &QPushButton::clicked, this, reporting(this, &BouSystemWindow::showAouQuestions));
    connect(schemaExercisesButton, &QPushButton::clicked, this, reporting(this, &BouSystemWindow::openSchemaExercises));
    connect(closeButton, &QToolButton::clicked, this, reporting(this, &BouSystemWindow::closeWindow));
}

void BouSystemWindow::showBouQuestions()
{
    training::showQuestionList(this, QStringLiteral("bou.txt"), training::operatingRulesTitle());
}

void BouSystemWindow::showAouQuestions()
{
    // Both question buttons show the same rule-set title and differ only in their bank file.
    training::showQuestionList(this, QStringLiteral("aoy.txt"), training::operatingRulesTitle());
}

void BouSystemWindow::openSchemaExercises()
{
    // The exercise list is looked up by its registry name and shown without blocking this dialog.
    windows::showNonModal(u"exerciseListWindow");
}

void BouSystemWindow::closeWindow()
{
    close();
}

} // namespace aos
