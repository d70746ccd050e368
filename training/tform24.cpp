/*
 * Shows the BOU system window: a title, three buttons stacked at fixed tops and a tool button that
 * closes the dialog. BitBtn1 and BitBtn3 open the question lists of bou.txt and aoy.txt under the
 * operating-rules title. BitBtn2 shows the window registered as "Tform25" non-modally.
 */
#include "training/tform24.h"

#include "app/artwork.h"
#include "app/formkit.h"
#include "app/windowset.h"
#include "training/questionlist.h"

#include <QLabel>
#include <QPushButton>
#include <QToolButton>

using aos::form::named;

namespace {

// All three buttons share a font, a 32-pixel icon, the left edge 114 and a size of 297 by 59; only
// the caption, glyph, colour and top differ. None of them is pressed by Enter.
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

TForm24::TForm24(QWidget *owner)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("TForm24"));
    setWindowTitle(QStringLiteral("2000"));
    setFixedSize(526, 330);

    Label1 = named(new QLabel(QStringLiteral("Система БОУ"), this), QLatin1StringView("Label1"));
    Label1->setFont(aos::form::font(QStringLiteral("Arial"), 24, aos::form::Bold | aos::form::Italic));
    aos::form::setTextColour(Label1, QColor(0, 0, 255));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setGeometry(0, 12, 526, 36);

    const QColor navy(0, 0, 128);
    // The tops 60, 135 and 210 step by 75, which leaves 16 pixels between the 59-pixel buttons;
    // the leading spaces are part of each caption.
    BitBtn1 = button(this, QLatin1StringView("BitBtn1"), QStringLiteral("                  Вопросы ПТЭ БОУ"), u"plant",
                     navy, 60);
    BitBtn3 = button(this, QLatin1StringView("BitBtn3"), QStringLiteral("                     Вопросы ПТЭ АОУ"), u"plant",
                     navy, 135);
    BitBtn2 = button(this, QLatin1StringView("BitBtn2"), QStringLiteral("   Упражнения на схемах"), u"scheme",
                     QColor(128, 0, 0), 210);

    SpeedButton1 = named(new QToolButton(this), QLatin1StringView("SpeedButton1"));
    SpeedButton1->setIcon(aos::artwork::glyph(u"exit"));
    SpeedButton1->setIconSize(QSize(32, 32));
    SpeedButton1->setGeometry(455, 271, 61, 49);

    connect(BitBtn1, &QPushButton::clicked, this, &TForm24::BitBtn1Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TForm24::BitBtn3Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TForm24::BitBtn2Click);
    connect(SpeedButton1, &QToolButton::clicked, this, &TForm24::SpeedButton1Click);
}

void TForm24::BitBtn1Click()
{
    aos::training::showQuestionList(this, QStringLiteral("bou.txt"), aos::training::operatingRulesTitle());
}

void TForm24::BitBtn3Click()
{
    aos::training::showQuestionList(this, QStringLiteral("aoy.txt"), aos::training::operatingRulesTitle());
}

void TForm24::BitBtn2Click()
{
    // The key is spelled "Tform25" and is looked up exactly as written.
    aos::windows::showNonModal(u"Tform25");
}

void TForm24::SpeedButton1Click()
{
    close();
}
