/*
 * Builds the exercises' alert dialog. It shows a centred, word-wrapped, dark-red message above a
 * "Закрыть" button. Both that button and the Esc key close the window through closeWindow().
 */
#include "simulator/exercisealertwindow.h"

#include "platform/interaction.h"
#include "widgets/artwork.h"
#include "widgets/formkit.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace aos {

using form::named;
using namespace Qt::Literals::StringLiterals;

ExerciseAlertWindow::ExerciseAlertWindow(QWidget *parent)
    : QWidget(parent, Qt::Dialog)
{
    setObjectName(QStringLiteral("TForm15"));
    setWindowTitle(QStringLiteral("Form15"));
    form::setDesignedSize(this, 420, 150);

    messageLabel = named(new QLabel(this), "Label1"_L1);
    messageLabel->setFont(form::font(QStringLiteral("Arial"), 17, form::Bold));
    form::setTextColour(messageLabel, QColor(128, 0, 0));
    messageLabel->setAlignment(Qt::AlignCenter);
    messageLabel->setWordWrap(true);

    closeButton = named(new QPushButton(artwork::glyph(u"close"), QStringLiteral("Закрыть"), this), "BitBtn1"_L1);
    closeButton->setDefault(true);

    auto *layout = new QVBoxLayout(this);
    // The stretch factor of 1 gives the message all the spare height, while the button keeps its
    // own size, centred below it.
    layout->addWidget(messageLabel, 1);
    layout->addWidget(closeButton, 0, Qt::AlignCenter);

    connect(closeButton, &QPushButton::clicked, this, reporting(this, &ExerciseAlertWindow::closeWindow));
}

void ExerciseAlertWindow::keyPressEvent(QKeyEvent *event)
{
    // Esc is handled here and not passed on; every other key goes to QWidget's own handling.
    if (event->key() == Qt::Key_Escape) {
        closeWindow();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ExerciseAlertWindow::closeWindow()
{
    close();
}

} // namespace aos
