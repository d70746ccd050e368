#include "widgets/formkit.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QFontDatabase>
#include <QFrame>
#include <QHash>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QPalette>
#include <QScreen>

#include <algorithm>

namespace aos::form {

namespace {

// The frame a window was designed with around its client area: borders and a title bar.
constexpr int kFrameWidth = 2 * 4;
constexpr int kFrameHeight = 2 * 4 + 19;

// The face made to a designed family's metrics that fontconfig puts in its place when the
// family itself is missing (fonts-liberation2). Asked for by its own name, it is found at once;
// a missing family sends Qt through fontconfig's search for a stand-in, anew for each style and
// script, which was most of the cost of the first window's fonts.
QString installedFamily(const QString &family)
{
    static const QHash<QString, QString> metricCompatible = {
        {QStringLiteral("Arial"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif")},
        {QStringLiteral("Courier New"), QStringLiteral("Liberation Mono")},
    };
    const auto face = metricCompatible.constFind(family);
    if (face == metricCompatible.cend())
        return family;
    static const QStringList installed = QFontDatabase::families();
    return installed.contains(family) || !installed.contains(*face) ? family : *face;
}

} // namespace

void setDesignedSize(QWidget *window, int width, int height)
{
    window->setFixedSize(width - kFrameWidth, height - kFrameHeight);
}

void resizeToDesignedSize(QWidget *window, int width, int height)
{
    window->resize(width - kFrameWidth, height - kFrameHeight);
}

void setBackground(QWidget *widget, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

void setTextColour(QWidget *widget, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::ButtonText, colour);
    palette.setColor(QPalette::Text, colour);
    widget->setPalette(palette);
}

QFont font(const QString &family, int pixelSize, int style)
{
    static const bool substitutesInstalled = [] {
        // "Thames" has no face made to its metrics.
        QFont::insertSubstitutions(QStringLiteral("Thames"),
                                   {QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif")});
        return true;
    }();
    Q_UNUSED(substitutesInstalled);

    QFont result(installedFamily(family));
    const bool serif = family.contains(QLatin1String("Times")) || family == QLatin1String("Thames");
    result.setStyleHint(serif ? QFont::Serif : QFont::SansSerif);
    result.setPixelSize(pixelSize);
    result.setBold(style & Bold);
    result.setItalic(style & Italic);
    return result;
}

QColor dialogColour()
{
    return QApplication::palette().color(QPalette::Window);
}

QLabel *captionPanel(QWidget *parent, QLatin1StringView name, const QString &caption)
{
    auto *label = named(new QLabel(caption, parent), name);
    label->setFrameStyle(QFrame::Panel | QFrame::Raised);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    return label;
}

QFrame *panel(QWidget *parent, QLatin1StringView name)
{
    auto *frame = new QFrame(parent);
    if (!name.isEmpty())
        frame->setObjectName(name);
    frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
    return frame;
}

QFrame *bevel(QWidget *parent)
{
    auto *frame = new QFrame(parent);
    frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    return frame;
}

void showName(QLineEdit *field, const QString &name)
{
    field->setText(name);
    field->setCursorPosition(0);
}

namespace {

// Runs its action at the first event of a type that an object receives, then goes. It is
// owned by a widget and goes with it too.
class OneTimeEventAction final : public QObject
{
public:
    OneTimeEventAction(QWidget *owner, QObject *watched, QEvent::Type type, std::function<void()> action)
        : QObject(owner)
        , m_watched(watched)
        , m_type(type)
        , m_action(std::move(action))
    {
        watched->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_watched && event->type() == m_type) {
            watched->removeEventFilter(this);
            m_action();
            deleteLater();
        }
        return false;
    }

private:
    QObject *m_watched;
    QEvent::Type m_type;
    std::function<void()> m_action;
};

} // namespace

void whenFirstShown(QWidget *widget, std::function<void()> action)
{
    if (widget->isVisible())
        action();
    else
        new OneTimeEventAction(widget, widget, QEvent::Show, std::move(action));
}

void centreWhenFirstShown(QWidget *window)
{
    whenFirstShown(window, [window] {
        if (!window->screen())
            return;
        const QRect screen = window->screen()->availableGeometry();
        QRect frame(QPoint(), window->frameGeometry().size());
        frame.moveCenter(screen.center());
        // A window taller or wider than the screen keeps its top left corner on it.
        window->move(std::max(frame.left(), screen.left()), std::max(frame.top(), screen.top()));
    });
}

void whenWindowPolished(QWidget *widget, std::function<void()> action)
{
    if (widget->window()->testAttribute(Qt::WA_WState_Polished))
        action();
    else
        new OneTimeEventAction(widget, widget->window(), QEvent::Polish, std::move(action));
}

void setFontWhenPolished(QWidget *widget, const QFont &font)
{
    whenWindowPolished(widget, [widget, font] { widget->setFont(font); });
}

QAction *menuAction(QWidget *window, const QString &text, QLatin1StringView name)
{
    return named(new QAction(text, window), name);
}

void addMenuBarWhenPolished(QWidget *window, QLayout *layout, QLatin1StringView name,
                            std::function<void(QMenuBar *)> fill)
{
    whenWindowPolished(window, [window, layout, name = QString(name), fill = std::move(fill)] {
        auto *bar = new QMenuBar(window);
        bar->setObjectName(name);
        fill(bar);
        layout->setMenuBar(bar);
    });
}

void fitToTextWhenShown(QLabel *label)
{
    whenFirstShown(label, [label] { label->adjustSize(); });
}

} // namespace aos::form
