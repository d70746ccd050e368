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

using aos::form::named;

namespace {

QPushButton *button(QWidget *parent, QLatin1StringView name, const QString &caption, QStringView glyph,
                    const QColor &colour, int top)
{
    auto *result = named(new QPushButton(aos::artwork::glyph(glyph), caption, parent), name);
    result->setFont(aos::form::font(QStringLiteral("Arial"), 16, aos::form::Bold));
    aos::form::setTextColour(result, colour);
    result->setIconSize(QSize(32, 32));
    result->setGeometry(114, top, 297, 59);
    result->setAutoDefault(false);
    return result;
}

} // namespace

BouSystemWindow::BouSystemWindow(QWidget *owner)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("TForm24"));
    setWindowTitle(QStringLiteral("2000"));
    setFixedSize(526, 330);

    titleLabel = named(new QLabel(QStringLiteral("Система БОУ"), this), QLatin1StringView("Label1"));
    titleLabel->setFont(aos::form::font(QStringLiteral("Arial"), 24, aos::form::Bold | aos::form::Italic));
    aos::form::setTextColour(titleLabel, QColor(0, 0, 255));
    titleLabel->setAlignment(Qt::AlignCenter);
    titleLabel->setGeometry(0, 12, 526, 36);

    const QColor navy(0, 0, 128);
    bouQuestionsButton = button(this, QLatin1StringView("BitBtn1"), QStringLiteral("                  Вопросы ПТЭ БОУ"),
                                u"plant", navy, 60);
    aouQuestionsButton = button(this, QLatin1StringView("BitBtn3"),
                                QStringLiteral("                     Вопросы ПТЭ АОУ"), u"plant", navy, 135);
    schemaExercisesButton = button(this, QLatin1StringView("BitBtn2"), QStringLiteral("   Упражнения на схемах"),
                                   u"scheme", QColor(128, 0, 0), 210);

    closeButton = named(new QToolButton(this), QLatin1StringView("SpeedButton1"));
    closeButton->setIcon(aos::artwork::glyph(u"exit"));
    closeButton->setIconSize(QSize(32, 32));
    closeButton->setGeometry(455, 271, 61, 49);

    connect(bouQuestionsButton, &QPushButton::clicked, this, aos::reporting(this, &BouSystemWindow::showBouQuestions));
    connect(aouQuestionsButton, &QPushButton::clicked, this, aos::reporting(this, &BouSystemWindow::showAouQuestions));
    connect(schemaExercisesButton, &QPushButton::clicked, this,
            aos::reporting(this, &BouSystemWindow::openSchemaExercises));
    connect(closeButton, &QToolButton::clicked, this, aos::reporting(this, &BouSystemWindow::closeWindow));
}

void BouSystemWindow::showBouQuestions()
{
    aos::training::showQuestionList(this, QStringLiteral("bou.txt"), aos::training::operatingRulesTitle());
}

void BouSystemWindow::showAouQuestions()
{
    aos::training::showQuestionList(this, QStringLiteral("aoy.txt"), aos::training::operatingRulesTitle());
}

void BouSystemWindow::openSchemaExercises()
{
    aos::windows::showNonModal(u"Tform25");
}

void BouSystemWindow::closeWindow()
{
    close();
}

} // namespace aos
