#pragma once

#include <QApplication>

namespace aos {

// The application object. Handlers report their own failures where they are thrown
// (reporting()), since Qt's event delivery must not be unwound by an exception; should
// one escape all the same, it is caught here as a last resort and shown alike, rather than
// ending the run. It also keeps every window on its screen.
class Application : public QApplication
{
    Q_OBJECT

public:
    Application(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;

    // How many failures escaped their handlers into the event delivery during this run;
    // tests fail when there was any.
    static int escapedFailures();
};

} // namespace aos
